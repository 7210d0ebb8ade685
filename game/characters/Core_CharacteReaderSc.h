#pragma once
// The character reader (on "CharacterReader"): reads the roster template "CharacterManifest" when the
// scene starts, works out which characters are owned, loads the active character's models under the
// runner's visual pivot "CharacterPivot" and switches characters in the menu with a fade out and in.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"
#include "game/characters/Character.h"

class Core_CharacterSubSc;
class Menu_MainSc;

class Core_CharacteReaderSc : public engine::Behaviour {
  public:
    // Starts before the scene control, which loads the last character.
    static constexpr int ExecutionOrder = -100;

    std::vector<Character> CharacterData; // roster order; indices are character numbers
    int ActiveChar = 0;
    Core_CharacterSubSc* CharSubControler = nullptr; // "CharacterSubController", looked up when missing
    Menu_MainSc* MenuM = nullptr;                    // "MenuControl", looked up when missing
    bool Lock = false;                               // a character change is running

    // For the program's report: models loaded, and switches finished in the menu.
    int CharacterLoads = 0;
    int CharacterSwitches = 0;

    void Start() override;

    void LoadCharacterDatabase();
    void LoadPlayerCharacters();
    void LoadCharacter(int CharNo);
    void UnloadActiveCharacter();
    engine::Routine ChengeCharacter(bool Next);
    // The avatar picture of a character, or null (logged) when there is none.
    std::shared_ptr<engine::Texture> GetCharTexture(int index);

    // Whether saved keys, or the roster, make a character owned.
    static bool IsOwned(const Character& c);

    static constexpr const char* ManifestPath = "CharacterManifest";
    static constexpr const char* ModelFolder = "Characters/";
    static constexpr const char* AvatarFolder = "Characters/Avatars/";

    static void Describe(engine::TypeBuilder& t);

  private:
    Core_CharacterSubSc* Body();
    engine::GameObject* LoadModel(const std::string& resource, const std::string& name,
                                  engine::Transform* pivot);
    std::vector<std::shared_ptr<engine::Texture>> avatars_;
};

// The roster template's entries as the reader takes them: read, and damage repaired (logged).
std::vector<Character> ReadRoster(engine::GameObject* manifestRoot);
// The index of a character by `Name` or `IOSName` (letter case ignored), or -1.
int RosterIndexOf(const std::vector<Character>& roster, const std::string& name);
