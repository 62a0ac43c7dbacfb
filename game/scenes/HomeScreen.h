#pragma once
// Builds the home screen (counters, start, book, gun skins, special offer, onboarding blocker,
// the hidden debug button) under a UI root and wires its controller.
namespace engine {
class Object;
}
class MainOverlayController;

MainOverlayController& BuildHomeScreen(engine::Object& uiRoot);
