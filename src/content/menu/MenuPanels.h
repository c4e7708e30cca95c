#pragma once
// The panels of the menu canvas, one builder each, made under the canvas's safe area `root`
// in the controller's fixed order. Every panel starts hidden; the controller opens them.
class CameraOrbitControl;
class GameObject;
class Image;
class Text;
class Transform;
class UIManager;
struct MenuCatalog;
struct ShowroomStand;

// The pictures a player can choose for the profile card and the menu's badge.
inline constexpr int kMenuAvatars = 8;

// The main menu; its badge (name and picture) is kept up to date by the profile page.
struct MainPanel {
    GameObject* panel;
    Text* playerName;
    Image* playerAvatar;
};
MainPanel BuildMainPanel(Transform* root, UIManager& menu);
// Name and age, country, avatar and the card's frame.
GameObject* BuildProfilePanel(Transform* root, const MainPanel& main);
// The seven-day calendar; it leads back to the menu.
GameObject* BuildDailyRewardPanel(Transform* root);
// Levels or the open world.
GameObject* BuildModeSelectionPanel(Transform* root, UIManager& menu);
// The five levels, locked until reached.
GameObject* BuildLevelSelectionPanel(Transform* root);
// Title and Back/Next; the cards come once the no-video notice exists (BuildWeatherCards).
GameObject* BuildWeatherPanel(Transform* root, UIManager& menu);
// The three shops, each with its items on its showroom stand (ShopPanel.h).
GameObject* BuildGunShop(Transform* root, const MenuCatalog& catalog, const ShowroomStand& stand,
                         CameraOrbitControl* orbit);
GameObject* BuildCarShop(Transform* root, const MenuCatalog& catalog, const ShowroomStand& stand,
                         CameraOrbitControl* orbit);
GameObject* BuildCharacterShop(Transform* root, const MenuCatalog& catalog, const ShowroomStand& stand,
                               CameraOrbitControl* orbit);
// Quit or stay.
GameObject* BuildExitPanel(Transform* root);
// Music and effects volumes, graphics level, the music player.
GameObject* BuildSettingsPanel(Transform* root, UIManager& menu);
// The privacy note, with the online policy a button away.
GameObject* BuildPolicyPanel(Transform* root);
// Title and Back/Next; the wheel comes once the no-video notice exists (BuildSpinWheelPanel).
GameObject* BuildSpinPanel(Transform* root);
// A loading panel: its bars fill while `scene` loads. The open-world panel loads on a timer
// beside a plain filling bar; the level-mode panel loads when its bar is full.
GameObject* BuildLoadingPanel(Transform* root, const char* name, const char* title, const char* scene, bool timed);
// The "no video" message over every panel; a tap closes it.
GameObject* BuildNoVideoNotice(Transform* root);
