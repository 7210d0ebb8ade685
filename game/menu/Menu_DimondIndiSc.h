#pragma once
// The gem booster ("DinondIndi"): up to six gems put on the run's starting boost, each adding
// seconds to it. Opened and closed by its own button; plus and minus change the count, which never
// stays above the gem total.
#include <vector>

#include "engine/render/TextMesh.h"
#include "engine/scene/Behaviour.h"

class Core_BoostDataSc;
class Core_SesStatControlSc;
class Menu_BtnSc;
class Menu_MainSc;

class Menu_DimondIndiSc : public engine::Behaviour {
  public:
    static constexpr int MaxGems = 6;
    static constexpr int ExplanationPopUp = 9;

    std::vector<engine::Transform*> IndiAee;
    int CurrentIndi = 0;
    Core_BoostDataSc* BD = nullptr;
    engine::TextMesh* TimeText = nullptr;
    std::vector<Menu_BtnSc*> Btn;                // [0] open/close, [1] plus, [2] minus
    std::vector<engine::GameObject*> MenuSwitch; // [0] shown while closed, [1] while open
    bool MenuOpend = false;
    Core_SesStatControlSc* SST = nullptr;
    Menu_MainSc* MainMenu = nullptr;

    void Awake() override;
    void Update() override;

    void UpdateIndi();
    void UpdateIndi(int trgValue);
    void OpenGemsBoostMenu();
    void Close();

    static void Describe(engine::TypeBuilder& t);

  private:
    void Open();
    void Wire();
};
