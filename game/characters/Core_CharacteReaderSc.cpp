/*
 * Loads the roster, works out which entries the player owns, and puts the active character's
 * models on the body object that carries them. Start reads the roster before ownership, since the
 * second step walks the entries made by the first. LoadCharacter fills the body's mesh, animation,
 * renderer and material fields, and UnloadActiveCharacter clears them; ChengeCharacter runs both
 * between two animations. ActiveChar is an index into CharacterData, and the same index is saved
 * as the last character, so reordering the roster changes whom a saved index means.
 */
#include "game/characters/Core_CharacteReaderSc.h"

#include <algorithm>
#include <cctype>

#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/challenge/SubTaskKinds.h"
#include "game/characters/CharacterManifestSc.h"
#include "game/core/Core_CharacterSubSc.h"
#include "game/menu/Menu_MainSc.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"

using engine::GameObject;
using engine::Log;
using engine::Transform;

REGISTER_COMPONENT(Core_CharacteReaderSc);

void Core_CharacteReaderSc::Describe(engine::TypeBuilder& t) {
    t.Field("CharSubControler", &Core_CharacteReaderSc::CharSubControler);
    t.Field("MenuM", &Core_CharacteReaderSc::MenuM);
    t.Method("LoadCharacter", &Core_CharacteReaderSc::LoadCharacter);
}

std::vector<Character> ReadRoster(GameObject* manifestRoot) {
    auto* manifest = manifestRoot ? manifestRoot->GetComponent<CharacterManifestSc>() : nullptr;
    if (!manifest) {
        Log::Error("CharacterManifest: no roster (missing template or CharacterManifestSc)");
        return {};
    }
    // A copy, so that the repairs leave the component's own list as content gave it.
    std::vector<Character> roster = manifest->GameCharacters;
    // The call runs once, before the first pass of the loop, and has repaired the whole roster by
    // then.
    for (const std::string& repair : SanitizeRoster(roster))
        Log::Error(repair);
    return roster;
}

void Core_CharacteReaderSc::Start() {
    LoadCharacterDatabase();
    LoadPlayerCharacters();
}

void Core_CharacteReaderSc::LoadCharacterDatabase() {
    GameObject* copy = nullptr;
    if (GameObject* manifest = gameObject()->scene()->LoadTemplate(ManifestPath)) {
        copy = GameObject::Instantiate(manifest, transform());
        copy->name = "Loaded Character Data";
    }
    // With no template, copy is still null; ReadRoster logs that and returns an empty roster.
    CharacterData = ReadRoster(copy);
    // One slot per entry, in the same order; GetCharTexture fills a slot on first use.
    avatars_.assign(CharacterData.size(), nullptr);

    std::vector<std::string> names;
    names.reserve(CharacterData.size());
    for (const Character& c : CharacterData)
        names.push_back(c.Name);
    // An empty roster keeps the challenge tables' own names rather than leaving them empty.
    if (!names.empty()) {
        // Roster order makes a condition's value a roster index. The tables are static, so the
        // names outlive this object until they are replaced or ResetSubTaskNames is called.
        SubTaskAnimal::valueToStr = names;
        SubTaskCharacter::valueToStr = names;
    }
}

bool Core_CharacteReaderSc::IsOwned(const Character& c) {
    if (c.Free) return true;
    if (SavedKeys::Read(SavedKeys::Char(c.Name)) == 1) return true;
    // An empty IOSName is skipped, or all entries without one would share the ownership key made
    // from an empty name.
    return !c.IOSName.empty() && SavedKeys::Read(SavedKeys::Char(c.IOSName)) == 1;
}

void Core_CharacteReaderSc::LoadPlayerCharacters() {
    for (Character& c : CharacterData)
        c.Bought = IsOwned(c);
}

Core_CharacterSubSc* Core_CharacteReaderSc::Body() {
    // Looked up by name once and then kept; while nothing is found, each call searches again.
    if (!CharSubControler)
        CharSubControler = GameObject::FindComponent<Core_CharacterSubSc>(SceneNames::CharacterSubController);
    return CharSubControler;
}

// Returns null when the template is missing. The resource picks the template under ModelFolder,
// while name just labels the copy. Without a pivot the copy has no parent, so the local position
// set at the end puts it at the world origin.
GameObject* Core_CharacteReaderSc::LoadModel(const std::string& resource, const std::string& name,
                                             Transform* pivot) {
    GameObject* original = gameObject()->scene()->LoadTemplate(ModelFolder + resource);
    if (!original) return nullptr;
    GameObject* copy = GameObject::Instantiate(original, transform()->position(), transform()->rotation());
    copy->name = name;
    if (pivot) copy->transform()->SetParent(pivot, true);
    // The reader's own rotation is the model's turn on its pivot, whatever the pivot's heading at
    // load time (models face their +z; the body's +z points back along the run).
    copy->transform()->SetLocalPositionAndRotation(engine::Vector3::zero(), transform()->rotation());
    return copy;
}

namespace {

// The model's rig (first child), its animation, and the renderer of the rig's child "Renderer".
// Every part of the model draws with that renderer's material, so one material carries the
// model's look (shader changes and fades reach the whole figure).
struct ModelParts {
    engine::Animation* anim = nullptr;
    engine::MeshRenderer* ren = nullptr;
    std::shared_ptr<engine::Material> mat;
};

// Whatever cannot be found stays null: without a rig all three parts are empty, and without the
// renderer the animation is still returned.
ModelParts TakeParts(GameObject* model, const std::string& label) {
    ModelParts p;
    Transform* rig = model->transform()->childCount() > 0 ? model->transform()->GetChild(0) : nullptr;
    if (!rig) {
        Log::Error("CharacterReader: model '" + label + "' has no rig");
        return p;
    }
    p.anim = rig->gameObject()->GetComponent<engine::Animation>();
    Transform* renderer = rig->Find(SceneNames::ModelRenderer);
    p.ren = renderer ? renderer->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!p.ren) {
        Log::Error("CharacterReader: model '" + label + "' has no renderer 'Renderer'");
        return p;
    }
    p.mat = p.ren->material();
    for (engine::MeshRenderer* r : model->GetComponentsInChildren<engine::MeshRenderer>(true))
        if (r != p.ren) r->SetMaterial(p.mat);
    return p;
}

} // namespace

// Does not remove the character already on the body: its fields are overwritten, so
// UnloadActiveCharacter has to run first when one is loaded, as ChengeCharacter does.
void Core_CharacteReaderSc::LoadCharacter(int CharNo) {
    const int last = static_cast<int>(CharacterData.size()) - 1;
    // With 10 entries, 12 becomes 9 and -1 becomes 0. The inner max keeps the upper bound from
    // falling below 0 when the roster is empty. The clamped index is saved even if the loading
    // below gives up.
    ActiveChar = std::clamp(CharNo, 0, std::max(last, 0));
    SavedKeys::Write(SavedKeys::LastCharacter, ActiveChar);
    if (last < 0) {
        Log::Error("CharacterReader: the roster is empty, no character to load");
        return;
    }
    Core_CharacterSubSc* body = Body();
    if (!body) {
        Log::Error("CharacterReader: no 'CharacterSubController' to carry the character");
        return;
    }
    const Character& c = CharacterData[ActiveChar];
    GameObject* pivot = GameObject::FindIncludingInactive(SceneNames::CharacterPivot);
    body->CharacterPivot = pivot ? pivot->transform() : nullptr;
    if (!pivot) Log::Error("CharacterReader: no 'CharacterPivot' for the character's models");

    body->CharacterMesh = LoadModel(c.MainMesh, c.MainMesh, body->CharacterPivot);
    // A model that failed to load yields empty parts, so the body gets nulls and not the parts of
    // the character before.
    ModelParts main = body->CharacterMesh ? TakeParts(body->CharacterMesh, c.MainMesh) : ModelParts{};
    body->CharacterAnim = main.anim;
    body->CharacterRen = main.ren;
    body->CharacterMat = main.mat;

    // Cleared first because an entry without a beast form skips the block below and would
    // otherwise keep the old pointer.
    body->MorfMesh = nullptr;
    ModelParts morf;
    if (!c.MorfMesh.empty()) {
        body->MorfMesh = LoadModel(c.MorfMesh, ModelFolder + c.MorfMesh, body->CharacterPivot);
        if (body->MorfMesh) {
            body->MorfMesh->SetActive(false);
            morf = TakeParts(body->MorfMesh, c.MorfMesh);
        }
    }
    body->MorfAnim = morf.anim;
    body->MorfRen = morf.ren;
    body->MorfMat = morf.mat;

    ++CharacterLoads;
    // Comes last, when all mesh, animation, renderer and material fields of the body belong to the
    // new character.
    body->LoadSubChar();
}

void Core_CharacteReaderSc::UnloadActiveCharacter() {
    Core_CharacterSubSc* body = Body();
    if (!body) return;
    if (body->CharacterMesh) GameObject::Destroy(body->CharacterMesh);
    if (body->MorfMesh) GameObject::Destroy(body->MorfMesh);
    // Nulling the pointers keeps the body from using destroyed objects, and a second call finds
    // nothing to destroy.
    body->CharacterMesh = body->MorfMesh = nullptr;
    body->CharacterAnim = body->MorfAnim = nullptr;
    body->CharacterRen = body->MorfRen = nullptr;
    body->CharacterMat = body->MorfMat = nullptr;
}

engine::Routine Core_CharacteReaderSc::ChengeCharacter(bool Next) {
    // Lock is held from here until the second animation has ended, so a call made during a switch
    // ends without effect and is not queued.
    if (Lock) co_return;
    const int n = static_cast<int>(CharacterData.size());
    Core_CharacterSubSc* body = Body();
    if (n == 0 || !body) co_return;
    Lock = true;
    // Steps wrap around: with 10 entries, next from 9 gives 0 and previous from 0 gives 9.
    // ActiveChar changes before the animation, so it already names the new entry while the old
    // model is still shown.
    int next = ActiveChar + (Next ? 1 : -1);
    if (next >= n) next = 0;
    if (next < 0) next = n - 1;
    ActiveChar = next;

    body->StartRoutine(body->AnimateCharChangeOut());
    // The wait depends on CharChangeLock being set by the time StartRoutine returns; if it were
    // still false, the models would be destroyed without waiting for the animation.
    while (body->CharChangeLock)
        co_await engine::NextFrame();
    UnloadActiveCharacter();
    co_await engine::NextFrame();

    // Templates stay loaded for the scene's life, so there is nothing unused to unload here.
    LoadCharacter(next);
    if (!MenuM) MenuM = GameObject::FindComponent<Menu_MainSc>(SceneNames::MenuControl);
    // Done after LoadCharacter, so the menu is updated with the new character in place; without a
    // menu the switch carries on.
    if (MenuM) MenuM->UpdateBoostBuild();
    body->StartRoutine(body->AnimateCharChangeIn());
    while (body->CharChangeLock)
        co_await engine::NextFrame();
    ++CharacterSwitches;
    Lock = false;
}

std::shared_ptr<engine::Texture> Core_CharacteReaderSc::GetCharTexture(int index) {
    if (index >= 0 && index < static_cast<int>(CharacterData.size())) {
        // CharacterData may have changed size since the slots were made; all cached pictures are
        // then dropped, as their indices may no longer fit.
        if (avatars_.size() != CharacterData.size()) avatars_.assign(CharacterData.size(), nullptr);
        if (!avatars_[index])
            avatars_[index] = engine::Texture::Load(AvatarFolder + CharacterData[index].AvatarTexture);
        // A failed load leaves the slot null, so the next request tries again; it ends in the same
        // log line as an index out of range.
        if (avatars_[index]) return avatars_[index];
    }
    Log::Error("Character avatar texture not found! index:" + std::to_string(index));
    return nullptr;
}

// Matches either name without regard to case and returns the first hit, so "wolf" finds "Wolf".
// Empty names are never matched, which makes an empty search return -1.
int RosterIndexOf(const std::vector<Character>& roster, const std::string& name) {
    auto same = [&](const std::string& a) {
        // The sizes must be equal before std::equal runs, since it reads as many characters from
        // name as a has.
        return !a.empty() && a.size() == name.size() &&
               std::equal(a.begin(), a.end(), name.begin(), [](char x, char y) {
                   // The cast is needed because std::tolower is undefined for negative values,
                   // which a plain char can hold.
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (std::size_t i = 0; i < roster.size(); ++i)
        if (same(roster[i].Name) || same(roster[i].IOSName)) return static_cast<int>(i);
    return -1;
}
