#pragma once
// The customer catalogue: the regular customers (entry 0 is the first customer of every run) and
// the VIP customers, as templates that build a customer model, plus the run-time memory that
// keeps the same customer from coming twice in a row.
//
// An empty list is an authoring fault: asking it for a customer gives one error line per list and
// run, and no customer (null); the customer flow then calls nobody in. (A regular customer standing
// in for a missing VIP would start a VIP level that no VIP offer ever settles.)
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

// A customer model as authored: the template that builds it and the values of the Character
// component on its root, readable without building the model (the catalogue looks customers up
// by name and id, and returning customers ask for the number of tattoo slots).
struct CharacterTemplate {
    std::string charName;
    std::string id;
    bool isVip = false;
    int32_t tattoosCount = 0;  // entries of Character::tattoos the model will have
    engine::Prefab prefab;     // builds the model; its root carries the Character

    [[nodiscard]] const std::string& CharName() const { return charName; }
    [[nodiscard]] const std::string& Id() const { return id; }
    [[nodiscard]] bool IsVip() const { return isVip; }
    [[nodiscard]] int32_t TattoosCount() const { return tattoosCount; }
};

class CharactersConfig {
  public:
    using Template = std::shared_ptr<const CharacterTemplate>;

    std::vector<Template> characters;  // regular customers; entry 0 comes first in every run
    std::vector<Template> vip;
    std::string spawnedChar;  // charName of the last customer handed out (run time only)
    bool firstTime = true;    // no regular customer handed out yet in this run (run time only)
    std::map<std::string, Template> availableCharacters;  // regular customers by id, filled by Init

    // Empties availableCharacters and adds every regular customer under its id (a repeated id
    // keeps the later entry, as a dictionary assignment does).
    void Init();
    // The regular customer with this id; null when there is none.
    [[nodiscard]] const CharacterTemplate* GetCharacter(const std::string& id) const;
    // A string literal would otherwise pick the bool overload below.
    [[nodiscard]] const CharacterTemplate* GetCharacter(const char* id) const {
        return GetCharacter(std::string(id));
    }
    // The next customer to call in: the forced one while the capture switch is on, entry 0 the
    // first time in a run, else a random one whose charName is none of the last kRecentCustomers
    // handed out (fewer when the list is shorter). Remembers its charName.
    const CharacterTemplate* GetCharacter(bool isVip);
    // The customer GetCharacter(isVip) would hand out now, drawn from a copy of the shared random
    // generator and remembering nothing: a guess for decoding their pictures ahead, which a draw
    // of the shared generator in between can prove wrong.
    [[nodiscard]] const CharacterTemplate* PeekCharacter(bool isVip) const;

    // How many of the last customers a new one may not repeat.
    static constexpr size_t kRecentCustomers = 3;

  private:
    // The index GetCharacter draws from `list`, with `random` for the draw.
    [[nodiscard]] int32_t PickIndex(const std::vector<Template>& list, bool isVip,
                                    engine::RandomGenerator& random) const;
    std::vector<std::string> recent_;  // charNames handed out, oldest first, at most kRecentCustomers
    bool reportedEmptyRegular_ = false;
    bool reportedEmptyVip_ = false;
};
