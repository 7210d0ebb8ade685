#pragma once
// Every scene object the code looks up by name: the one place where these names are spelled.
// The scene files (content/Scenes/) and templates carry the same names as data; a rename there is a
// rename here.
//
// Character arrays rather than string views, so a name passes as it stands to look-ups taking a
// std::string_view, to object creation taking a std::string, and into string concatenation.
namespace SceneNames {

// The run scene's top-level objects.
inline constexpr char SceneLook[] = "SceneLook";
inline constexpr char SceneControl[] = "SceneControl";
inline constexpr char CharacterReader[] = "CharacterReader";
inline constexpr char CharacterController[] = "CharacterController";
inline constexpr char GameControls[] = "GameControls";
inline constexpr char PoolControl[] = "PoolControl";
inline constexpr char CoinControl[] = "CoinControl";
inline constexpr char PickUp[] = "PickUp";
inline constexpr char GeneratorControl[] = "GeneratorControl";
inline constexpr char BoostData[] = "BoostData";
inline constexpr char ObjectivesTracker[] = "ObjectivesTracker";
inline constexpr char TutorialControl[] = "TutorialControl";
inline constexpr char GameGui[] = "GameGui";
inline constexpr char GuiCamera[] = "GuiCamera";
inline constexpr char MainCamera[] = "Main Camera";
inline constexpr char MenuCamera[] = "Menu Camera";
inline constexpr char CameraPivot[] = "CameraPivot";
inline constexpr char MenuCamPivot[] = "MenuCamPivot";
inline constexpr char MenuControl[] = "MenuControl";
inline constexpr char IntroSystem[] = "IntroSystem";
inline constexpr char BlendControl[] = "BlendControl";
inline constexpr char ShaderWarmup[] = "ShaderWarmup";
inline constexpr char PopupControl[] = "PopupControl";
inline constexpr char InAppControl[] = "InAppControl";
// The share cameras: the run as the game camera sees it, and the close-up of the character.
inline constexpr char ShareCamera[] = "ShareCamera";
inline constexpr char ShareFrontCamera[] = "ShareFrontCamera";
inline constexpr char AdScreens[] = "AdScreens";
inline constexpr char SoundControl[] = "SoundControl";
inline constexpr char Golem[] = "Golem";
inline constexpr char BirdPool[] = "BirdPool";
inline constexpr char Analytics[] = "Analytics";
inline constexpr char StartFloor[] = "StartFloor";

// The effects: the container that follows the runner and its fired effects, and the menu's.
inline constexpr char FxContainer[] = "FXContainer";
inline constexpr char FxPickUp[] = "Fx_PickUp";
inline constexpr char FxCharSpwn[] = "Fx_CharSpwn";
inline constexpr char FxRessurect[] = "Fx_Ressurect";
inline constexpr char FxAltar[] = "Fx_Altar";
inline constexpr char FxAltarLight[] = "Fx_AltarLight";
inline constexpr char MenuFx[] = "MenuFx";         // the altar's effects
inline constexpr char SaveNotice[] = "SaveNotice"; // the window's notice of a failed save

// The runner's body and what hangs off it, and the run camera's pivot.
inline constexpr char CharacterSubController[] = "CharacterSubController";
inline constexpr char CharacterPivot[] = "CharacterPivot";
inline constexpr char CharacterShadow[] = "CharacterShadow";
inline constexpr char MorfFx[] = "MorfFx"; // the morph's spinning ring
inline constexpr char CamPivot[] = "CamPivot";

// Parts of the run HUD under "GameGui".
inline constexpr char GuiRessurectWindow[] = "Gui_RessurectWindow";
inline constexpr char GuiPartBoostactive[] = "GuiPart_Boostactive";
inline constexpr char GuiPartBoostIndicator[] = "GuiPart_BoostIndicator";
inline constexpr char ScoreText[] = "ScoreText";
inline constexpr char SoulsText[] = "SoulsText";
inline constexpr char DistanceText[] = "DistanceText";
inline constexpr char GemText[] = "GemText";
inline constexpr char GemPlane[] = "GemPlane";
inline constexpr char CoinAnimTrg[] = "CoinAnimTrg";
inline constexpr char GuiShieldIcon[] = "Gui_ShieldIcon";
inline constexpr char GuiRunIcon[] = "Gui_RunIcon";
inline constexpr char GuiMagnetIcon[] = "Gui_MagnetIcon";
inline constexpr char BoostIconPrefix[] = "BoostIcon_"; // + the slot index
inline constexpr char MorphBtn[] = "MorphBtn";
inline constexpr char TutMorphSplash[] = "TutMorphSplash"; // the morph lesson over the morph button
inline constexpr char GuiPartPauseBtn[] = "GuiPart_PauseBtn";
inline constexpr char MorphBtnPath[] = "GuiPart_PauseBtn/MorphBtn"; // from the HUD's root
inline constexpr char PauseBtn[] = "PauseBtn";
inline constexpr char RessBtn[] = "RessBtn"; // the resurrection screen's buttons
inline constexpr char SkipBtn[] = "SkipBtn";
inline constexpr char RVBtn[] = "RVBtn";
inline constexpr char NoteShadow[] = "Shadow"; // parts of the resurrection screen's objective note
inline constexpr char NoteIcon[] = "Icon";
inline constexpr char BoostRoot[] = "BoostRoot"; // the HUD's boost icon rows
// The HUD's backplates (darkened by the high-contrast setting), as paths under "GameGui".
inline constexpr const char* HudBackplates[] = {"GuiPart_Score/ScoreBackplate", "GuiPart_Distance/PanelPlate",
                                                "GuiPart_BoostMeter/MeterFrame/MeterBack",
                                                "ObjectiveDisplay/Plane", "GuiPart_Powers/PauseBtn/Plate"};

// The pause screen.
inline constexpr char PauseBackPlate[] = "Pause_BackPlate";
inline constexpr char PauseResumeBtn[] = "Pause_ResumeBtn";
inline constexpr char PauseSkipGems[] = "Pause_SkipGems";
inline constexpr char PauseSkipVideo[] = "Pause_SkipVideo";
inline constexpr char PauseSkipClose[] = "Pause_SkipClose";
inline constexpr char PauseObjectivePrefix[] = "PauseObjective_"; // + the row, 1 to 3 (+ "_Skip")
inline constexpr char SounBtns[] = "SounBtns"; // the sound switches on the pause and level screens

// The main menu and the parts its templates carry.
inline constexpr char DinondIndi[] = "DinondIndi";    // the gem booster
inline constexpr char BoostBtnPrefix[] = "BoostBtn_"; // + the boost slot, 1 to 3
inline constexpr char CharacterBackBtn[] = "Btn_1";   // the shop's arrows
inline constexpr char CharacterNextBtn[] = "Btn_2";
inline constexpr char Price[] = "Price";
inline constexpr char SoulIcon[] = "SoulIcon";
inline constexpr char GemIcon[] = "GemIcon";
inline constexpr char LevelText[] = "LevelText";
inline constexpr char LevelPlane[] = "LevelPlane";
inline constexpr char ObjectiveText[] = "ObjectiveText";
inline constexpr char LevelStarParticle[] = "Level_StarParticle";
inline constexpr char Plate[] = "Plate";
inline constexpr char GiftSoulPopUp[] = "PopUpMesh_RecivedGiftSoul(Clone)"; // the free-video souls pop-up
inline constexpr char PopText2[] = "Pop_Text2";

// Parts of models and of the shader warm-up.
inline constexpr char GolemMesh[] = "GolemMesh";
inline constexpr char ModelRig[] = "Rig";
inline constexpr char ModelRenderer[] = "Renderer";
inline constexpr char WarmPlane[] = "warmPlane";

// Parts of a tile template.
inline constexpr char TileRails[] = "Rails";
inline constexpr char TileForceRoad[] = "ForceRoad";
inline constexpr char TilePickUpSpawn[] = "PickUpSpawn";
inline constexpr char TileSoulShardSpawn[] = "SoulShardSpawn";

// The main menu's scenery and the parts of it the menu looks up.
inline constexpr char MenuMesh[] = "MenuMesh";
inline constexpr char CamAnim[] = "CamAnim"; // the menu camera's clips, inside the scenery
inline constexpr char MenuCamBone[] = "pyramid-camera-bone/CamFix/MenuCamPivot";
inline constexpr char StartBtn[] = "StartBtn";
inline constexpr char MenuBoostBuild[] = "MainM_BoostBuild";
inline constexpr char MenuAvatar[] = "MenuAvatar";

} // namespace SceneNames
