/*
 * Builds one row of controls for each table setting whose template is set, and turns their clicks
 * into calls to Settings. Awake creates the pages and rows once; afterwards Update handles
 * closing, paging and the rows of the visible page. The rows hold no setting values: Refresh reads
 * them from Settings, and a changed revision number makes Update redraw every row. `Capturing` is
 * shared state that sends key presses to a single waiting row and keeps Escape from closing the
 * pop-up meanwhile.
 */
#include "game/settings/Menu_SettingsPopSc.h"

#include "engine/platform/Input.h"
#include "engine/platform/KeyNames.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/GameInfo.h"
#include "game/localization/LocalizationController.h"
#include "game/menu/Menu_BtnPopSc.h"

REGISTER_COMPONENT(Menu_SettingsPopSc);

namespace {

// Indexed by the number of the setting's group, just as pages_ is, so the order here must follow
// SettingGroup.
constexpr std::array<const char*, Menu_SettingsPopSc::PageCount> kPageTitles{
    "SET_GROUP_SOUND", "SET_GROUP_CONTROLS", "SET_GROUP_MOTION", "SET_GROUP_COLOURS", "SET_GROUP_DISPLAY"};

// Gives null when the row, the child or the component is missing; Clicked and Refresh accept that,
// so a template may leave parts out.
template <class T> T* Part(engine::GameObject* row, const char* name) {
    engine::Transform* t = row ? row->transform()->Find(name) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// Clears the button's flag as it reads it, so one press acts once and not again on the next frame.
bool Clicked(Menu_BtnPopSc* b) {
    if (!b || !b->Active) return false;
    b->Active = false;
    return true;
}

std::string Text(const char* key) {
    return LocalizationController::GetStr(key);
}

} // namespace

void Menu_SettingsPopSc::Describe(engine::TypeBuilder& t) {
    PopUpComponent::Describe(t);
    t.Field("SwitchRow", &Menu_SettingsPopSc::SwitchRow);
    t.Field("NumberRow", &Menu_SettingsPopSc::NumberRow);
    t.Field("KeyRow", &Menu_SettingsPopSc::KeyRow);
    t.Field("RowsRoot", &Menu_SettingsPopSc::RowsRoot);
    t.Field("PageTitle", &Menu_SettingsPopSc::PageTitle);
    t.Field("PrevBtn", &Menu_SettingsPopSc::PrevBtn);
    t.Field("NextBtn", &Menu_SettingsPopSc::NextBtn);
}

void Menu_SettingsPopSc::Awake() {
    BuildRows();
    ShowPage(0);
}

void Menu_SettingsPopSc::BuildRows() {
    if (!RowsRoot) RowsRoot = transform();
    std::array<int, PageCount> filled{};
    for (const SettingInfo& s : Settings::Table()) {
        const int page = static_cast<int>(s.group);
        // A page is created when the first setting of its group turns up; a group without settings
        // keeps a null page, which ShowPage skips.
        if (!pages_[(std::size_t)page]) {
            pages_[(std::size_t)page] =
                gameObject()->scene()->CreateGameObject("Page_" + std::to_string(page), RowsRoot);
            pages_[(std::size_t)page]->layer = gameObject()->layer;
        }
        engine::GameObject* templ = s.kind == SettingKind::Switch   ? SwitchRow
                                    : s.kind == SettingKind::Number ? NumberRow
                                                                    : KeyRow;
        if (!templ) continue;
        Row r{s.id};
        r.go = engine::Object::Instantiate(templ, pages_[(std::size_t)page]->transform());
        r.go->name = "Row_" + std::string(s.name);
        // `filled` counts the rows already on this page: the first sits at y 0, the second at
        // -0.075, the third at -0.15.
        r.go->transform()->SetLocalPosition(
            {0, -RowStep * static_cast<float>(filled[(std::size_t)page]++), 0});
        r.go->SetActive(true);
        if (auto* label = Part<engine::TextMesh>(r.go, "Label"))
            label->text = Text(std::string(s.label).c_str());
        r.value = Part<engine::TextMesh>(r.go, "Value");
        r.toggle = Part<Menu_BtnPopSc>(r.go, s.kind == SettingKind::Switch ? "Toggle" : "Change");
        r.minus = Part<Menu_BtnPopSc>(r.go, "Minus");
        r.plus = Part<Menu_BtnPopSc>(r.go, "Plus");
        rows_.push_back(r);
    }
    for (Row& r : rows_)
        Refresh(r);
    // Taken after the rows are filled, because their first read may load the settings and raise
    // the revision.
    revision_ = Settings::Revision();
}

void Menu_SettingsPopSc::ShowPage(int page) {
    // Wraps at both ends: with five pages, -1 becomes 4 and 5 becomes 0. The added PageCount is
    // needed because % keeps the sign of a negative number.
    Page = (page % PageCount + PageCount) % PageCount;
    for (int i = 0; i < PageCount; ++i)
        if (pages_[(std::size_t)i]) pages_[(std::size_t)i]->SetActive(i == Page);
    if (PageTitle) PageTitle->text = Text(kPageTitles[(std::size_t)Page]);
    // Turning the page cancels a waiting key row; the refresh below removes its prompt.
    Capturing = SettingId::Count;
    for (Row& r : rows_)
        Refresh(r);
}

engine::GameObject* Menu_SettingsPopSc::RowOf(SettingId id) const {
    for (const Row& r : rows_)
        if (r.id == id) return r.go;
    return nullptr;
}

void Menu_SettingsPopSc::Refresh(Row& r) {
    if (!r.value) return;
    const SettingInfo& s = Settings::Info(r.id);
    // The order matters: a refusal hides the prompt, and the prompt hides the value.
    if (r.refused > 0)
        r.value->text = Text("SET_KEY_TAKEN");
    else if (Capturing == r.id)
        r.value->text = Text("SET_PRESS_KEY");
    else if (s.kind == SettingKind::Switch)
        r.value->text = Text(Settings::On(r.id) ? "SET_ON" : "SET_OFF");
    else if (s.kind == SettingKind::Number)
        r.value->text = std::to_string(Settings::Get(r.id)) + " %";
    else
        r.value->text = engine::KeyName(Settings::Key(r.id));
    // The dead zone is in hundredths of a g, not a share.
    if (r.id == SettingId::TiltDeadZone && r.refused <= 0)
        r.value->text = std::to_string(Settings::Get(r.id));
}

void Menu_SettingsPopSc::Step(Row& r, int direction) {
    const SettingInfo& s = Settings::Info(r.id);
    // Stops at the limits: a volume of 100 stepped up gives 110, which is clamped back to 100, so
    // Set does not refuse it.
    const int v = std::clamp(Settings::Get(r.id) + direction * s.step, s.min, s.max);
    Settings::Set(r.id, v);
}

void Menu_SettingsPopSc::CaptureKey(Row& r) {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        Capturing = SettingId::Count; // keeps the old key
        return;
    }
    // Starts at 1, the lowest value a key setting accepts. If several keys go down in one frame,
    // the lowest code is taken.
    for (int k = 1; k < static_cast<int>(engine::KeyCode::Count); ++k) {
        const auto key = static_cast<engine::KeyCode>(k);
        if (!engine::Input::GetKeyDown(key)) continue;
        Capturing = SettingId::Count;
        // Pressing the key the row already has is not shown as a refusal, even if Set returns a
        // reason.
        if (!Settings::Set(r.id, k).empty() && Settings::Key(r.id) != key) r.refused = RefusedSeconds;
        return;
    }
}

void Menu_SettingsPopSc::Update() {
    // The back key is seen before a waiting key row takes it.
    const bool back = engine::Input::GetKeyDown(engine::KeyCode::Escape) && Capturing == SettingId::Count;
    // `closing_` keeps Close from being called again here on later frames while the pop-up is
    // still going away.
    if (!closing_ && (back || GameInfo::SessionInProgress)) {
        closing_ = true;
        Close();
    }
    if (Clicked(PrevBtn)) ShowPage(Page - 1);
    if (Clicked(NextBtn)) ShowPage(Page + 1);
    // Unscaled time lets the refusal text run out even when game time is slowed or stopped.
    const float dt = engine::Time::unscaledDeltaTime();
    for (Row& r : rows_) {
        // Rows on hidden pages take no input, and a refusal there keeps its remaining time until
        // the page is shown again.
        if (!r.go->activeInHierarchy()) continue;
        if (Capturing == r.id) {
            CaptureKey(r);
            // Needed here because Escape or a refused key leaves the revision unchanged, so the
            // redraw at the end would not happen.
            if (Capturing != r.id) Refresh(r);
            continue;
        }
        if (Clicked(r.toggle)) {
            if (Settings::Info(r.id).kind == SettingKind::Switch) {
                Settings::Set(r.id, Settings::On(r.id) ? 0 : 1);
            } else {
                Capturing = r.id;
                r.refused = 0;
                Refresh(r);
            }
        }
        if (Clicked(r.minus)) Step(r, -1);
        if (Clicked(r.plus)) Step(r, +1);
        if (r.refused > 0) {
            r.refused -= dt;
            if (r.refused <= 0) Refresh(r);
        }
    }
    // Anything that changed a setting (this pop-up, the menu's toggles) shows at once.
    if (revision_ != Settings::Revision()) {
        revision_ = Settings::Revision();
        for (Row& r : rows_)
            Refresh(r);
    }
}

void Menu_SettingsPopSc::OnDestroy() {
    Settings::Commit();
}
