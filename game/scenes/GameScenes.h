#pragma once
// The scenes of the game, built in code: this is where objects are created, laid out and their
// references wired (what an editor would store).
namespace engine {
class Scene;
}

// Registers "Splash" (the first scene) and "Game" with the scene manager.
void RegisterGameScenes();

// The first scene: the splash that loads "Game" behind a progress bar.
void BuildSplashScene(engine::Scene& scene);

// Builds the Game scene: the game manager first, so its Awake runs before anyone uses the bus.
void BuildGameScene(engine::Scene& scene);
