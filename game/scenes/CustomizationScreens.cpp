/*
 * Builds the customization menu, the name and sex screen and the player's portrait in code, and
 * wires their widgets into the controllers that run them. Two deer are involved: the one in the
 * world and a display copy high above it, filmed by a camera into a render texture.
 * BuildCustomization sets the order: the world deer gets its dresser first, the menu takes that
 * dresser, and the name screen then borrows the menu's camera, texture, antlers shop and display
 * dresser. Without visuals the widgets and controllers are still built, but the references into
 * the display model are left unset.
 */
#include "game/scenes/CustomizationScreens.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/FocusStepper.h"
#include "engine/ui/Canvas.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextureRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/art/CreatureBuilder.h"
#include "game/art/DeerBones.h"
#include "game/art/Hats.h"
#include "game/art/Markings.h"
#include "game/ads/RewardVideoButton.h"
#include "game/customization/CustomizationAntlersController.h"
#include "game/customization/CustomizationCharacterRotation.h"
#include "game/customization/CustomizationHatController.h"
#include "game/customization/CustomizationMagicSignsController.h"
#include "game/customization/CustomizationPhenotype.h"
#include "game/customization/CustomizationSexAndName.h"
#include "game/customization/CustomizationSkinController.h"
#include "game/customization/CustomizationSpotsController.h"
#include "game/customization/PlayerCustomization.h"
#include "game/data/MoneyTextRefresh.h"
#include "game/core/Controls.h"
#include "game/ui/ButtonKey.h"
#include "game/ui/GUITextFadeOut.h"
#include "game/ui/ModalWindow.h"
#include "game/utils/EventTriggerCallbacks.h"

namespace Fernwick::Game {

using Menu::Centered;
using Menu::Stretch;
using Menu::UiKit;
using Menu::UiRect;
using engine::Vec3;
namespace C = Menu::Customization;

namespace {

// The display deer stands high above the world, so the menu camera sees it against the sky.
const Vec3 kDisplayDeerPosition{0, 400, 0};
// Square, like the 400 by 400 and 440 by 440 pictures that show it, so the deer is not stretched.
constexpr int kViewSize = 512;
const engine::Color kWindow{0.1f, 0.12f, 0.1f, 0.96f};
const engine::Color kArrow{0.30f, 0.32f, 0.26f, 1};
const engine::Color kCoin{1, 0.85f, 0.3f, 1};

// One row of a shop: title, arrows, the item's name, its price and the buy button.
struct ShopRow {
    engine::Button* left = nullptr;
    engine::Button* right = nullptr;
    engine::Button* buy = nullptr;
    engine::Text* name = nullptr;
    engine::Text* price = nullptr;
};

// Lays the row out by offsets from its centre. The panel is 600 wide, so its left edge is at -300
// and the icon at -335 sits just outside it. The id prefixes the object names and also picks the
// sprite, so changing an id changes which picture is asked for.
ShopRow BuildShopRow(engine::Transform& parent, const std::string& id, const std::string& titleKey, float y) {
    ShopRow r;
    engine::GameObject* row = UiKit::Panel(parent, id + "Row", Centered({300, y}, {600, 76}), {1, 1, 1, 0.05f});
    engine::Transform& t = row->transform();
    // The shop's picture left of the row ("shopHat" for the hats).
    engine::Image* icon = UiKit::Image(t, id + "Icon", Centered({-335, 0}, {56, 56}), engine::Color::White());
    icon->sprite.name = "shop" + id;
    icon->raycastTarget = false;
    UiKit::Localized(UiKit::Label(t, id + "Title", "", Centered({-225, 0}, {150, 40}), 24), titleKey);
    r.left = UiKit::Button(t, id + "Left", "<", Centered({-125, 0}, {50, 56}), kArrow);
    r.name = UiKit::Label(t, id + "Name", "", Centered({-10, 10}, {170, 32}), 22);
    r.price = UiKit::Label(t, id + "Price", "", Centered({-10, -20}, {170, 28}), 22, kCoin);
    r.right = UiKit::Button(t, id + "Right", ">", Centered({105, 0}, {50, 56}), kArrow);
    r.buy = UiKit::LocalizedButton(t, id + "Buy", "buyBtn", Centered({215, 0}, {130, 56}));
    // For the keys the row is one stop: left and right browse, Enter buys.
    auto* stepper = row->AddComponent<engine::FocusStepper>();
    stepper->decrease = r.left;
    stepper->increase = r.right;
    stepper->press = r.buy;
    return r;
}

// Works for a shop type that has these five field names; no common base is needed here. The skin
// shop names its fields differently and is wired by hand in BuildCustomizationMenu.
template <class Shop>
Shop* AddShop(engine::GameObject& on, const ShopRow& row) {
    auto* shop = on.AddComponent<Shop>();
    shop->leftButtonChangeDress = row.left;
    shop->rightButtonChangeDress = row.right;
    shop->buyDressButton = row.buy;
    shop->dressPriceText = row.price;
    shop->dressNameText = row.name;
    return shop;
}

// The point passed in is neither widget's centre: the label sits 150 to its left and the bar 20 to
// its right. For x = -440 the label is centred at -590 and the bar at -420.
engine::Slider* BuildSlider(engine::Transform& parent, const std::string& name, const std::string& key, engine::Vec2 at) {
    // Small enough that the longest Russian name stays on one line of its row.
    UiKit::Localized(UiKit::Label(parent, name + "Label", "", Centered({at.x - 150, at.y}, {110, 30}), 16), key);
    engine::GameObject* bar = UiKit::Panel(parent, name, Centered({at.x + 20, at.y}, {200, 18}), {1, 1, 1, 0.15f});
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->SetMinValue(0);
    slider->SetMaxValue(100);
    engine::Image* fill = UiKit::Image(bar->transform(), "Fill", Stretch(), {0.55f, 0.8f, 0.35f, 0.9f});
    // The fill lies over the bar, so it must not take the pointer from the slider.
    fill->raycastTarget = false;
    slider->SetFillRect(&engine::RectTransform::Of(fill->gameObject()));
    return slider;
}

// A picture widget showing a texture (render target or portrait).
engine::RawImage* Picture(engine::Transform& parent, const std::string& name, const UiRect& r) {
    engine::GameObject* go = parent.gameObject().engine().CreateGameObject(name, &parent);
    auto& rt = engine::RectTransform::Of(*go);
    rt.SetAnchors(r.anchorMin, r.anchorMax);
    rt.SetSizeDelta(r.size);
    rt.SetAnchoredPosition(r.position);
    auto* picture = go->AddComponent<engine::RawImage>();
    // Only a picture: pointer events should not stop here.
    picture->raycastTarget = false;
    return picture;
}

// A camera into a render target, for the menu's picture of the display deer.
engine::Camera* ViewCamera(engine::Engine& eng, std::shared_ptr<engine::RenderTexture>& view) {
    // The camera stands about 3.9 units from the point it looks at. Its far plane at 60 leaves out
    // whatever lies near height 0, some 400 units below. The texture goes out through view and is
    // shared with the camera, so both the pictures and the camera refer to the same target.
    engine::GameObject* go = eng.CreateGameObject("CustomizationCamera");
    // Three quarters from the front, the whole deer with room for a tall hat.
    go->transform().SetPosition(kDisplayDeerPosition + Vec3(2.6f, 1.6f, 3.0f));
    go->transform().LookAt(kDisplayDeerPosition + Vec3(0, 1.0f, 0.15f));
    auto* camera = go->AddComponent<engine::Camera>();
    camera->fieldOfView = 40;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 60;
    view = std::make_shared<engine::RenderTexture>(kViewSize, kViewSize, 24);
    camera->targetTexture = view;
    // Starts switched off. The skin controller and the name screen are both handed this camera.
    camera->SetEnabled(false);
    return camera;
}

} // namespace

// Registers a template for each hat kind even without visuals, so the names exist either way and
// only the mesh is left out. The builder captures kind by value because the loop variable is gone
// once the loop moves on.
void RegisterHatTemplates(engine::Engine& eng, bool visuals) {
    for (Art::HatKind kind : Art::Hats::AllKinds())
        eng.RegisterTemplate(Art::Hats::Name(kind), [kind, visuals](engine::GameObject& root) {
            if (visuals) root.AddComponent<engine::MeshRenderer>(Art::Hats::Mesh(kind), engine::ModelKit::VertexLit());
        });
}

// Returns the parts the name screen needs later. A null worldDeer is allowed: the skin controller
// then works on the display deer's dresser. The model exists only with visuals, so code that
// reaches into it has to check for null.
CustomizationMenuParts BuildCustomizationMenu(engine::Engine& eng, engine::Transform& canvas, const UiRect& openButton,
                                              GameTimeController* time, C::PlayerCustomization* worldDeer,
                                              bool visuals) {
    CustomizationMenuParts parts;
    engine::Engine::BuildScope scope(eng);

    // The deer the menu shows; its own dresser gives it the body shape and worn looks.
    engine::GameObject* display = eng.CreateGameObject("CustomizationDeer");
    display->transform().SetPosition(kDisplayDeerPosition);
    parts.displayDeer = display;
    engine::GameObject* model =
        visuals ? Art::CreatureBuilder::Build(eng, Art::CreatureKind::Deer, "DisplayModel", &display->transform()) : nullptr;
    auto* displayDresser = display->AddComponent<C::PlayerCustomization>();
    // Has to come before the body shape and the shops are wired, since they copy the renderers and
    // antler objects from this dresser.
    if (model) displayDresser->FindParts(*model);
    displayDresser->playerHead = nullptr;  // the hat shop puts the hat on
    parts.displayDresser = displayDresser;
    // Creates parts.view as well as the camera, so it must run before the picture below asks for
    // the texture's id.
    parts.camera = ViewCamera(eng, parts.view);

    engine::Button* open = UiKit::LocalizedButton(canvas, "CustomizationButton", "customizationBtn", openButton,
                                                  {0.35f, 0.3f, 0.45f, 0.9f});
    Menu::ButtonKey::Attach(open->gameObject(), Controls::LOOKS);
    engine::GameObject* menuObject = UiKit::Panel(canvas, "CustomizationMenu", Stretch(), {0.05f, 0.07f, 0.05f, 0.97f});
    menuObject->AddComponent<Menu::ModalWindow>();
    engine::Transform& m = menuObject->transform();
    UiKit::Localized(UiKit::Label(m, "CustomizationTitle", "", UiRect{{0.5f, 1}, {0.5f, 1}, {0, -40}, {500, 56}}, 40),
                     "customizationTitle");
    UiKit::Localized(UiKit::Label(m, "CustomizationCoinsLabel", "", UiRect{{0, 1}, {0, 1}, {80, -40}, {120, 50}}, 24), "coins")
        ->alignment = engine::TextAnchor::MiddleRight;
    engine::Text* coins = UiKit::Label(m, "CustomizationCoins", "0", UiRect{{0, 1}, {0, 1}, {210, -40}, {120, 50}}, 32, kCoin);
    // The label is right-aligned and the number left-aligned. Both are 120 wide with centres 130
    // apart, so they meet across a gap of 10.
    coins->alignment = engine::TextAnchor::MiddleLeft;
    menuObject->AddComponent<Data::MoneyTextRefresh>()->moneyText = coins;
    Picture(m, "CustomizationView", Centered({-330, 90}, {400, 400}))->texture = engine::TextureRegistry::IdOf(parts.view);

    // Turning the deer: hold an arrow.
    auto holdButton = [&](const std::string& name, const std::string& label, float x) {
        // Returns the event callbacks, not the button, because the rotation controller takes those
        // as its left and right inputs.
        engine::Button* b = UiKit::Button(m, name, label, Centered({x, -150}, {90, 56}), kArrow);
        auto* hold = b->gameObject().AddComponent<Utils::EventTriggerCallbacks>();
        return hold;
    };
    auto* rotation = display->AddComponent<C::CustomizationCharacterRotation>();
    // Turns the display deer itself. The camera is a separate object and stays put, so the deer is
    // seen from a new side.
    rotation->rotationObj = &display->transform();
    rotation->rotationSpeed = 120;
    // The arrows sit 150 to either side of the picture's centre at -330, just below its lower edge
    // at -110.
    rotation->leftButton = holdButton("CustomizationTurnLeft", "<<", -480);
    rotation->rightButton = holdButton("CustomizationTurnRight", ">>", -180);

    // The body shape.
    auto* phenotype = menuObject->AddComponent<C::CustomizationPhenotype>();
    phenotype->customizationSMR = displayDresser->playerSkinnedMeshRenderer;
    // Pointers to the controller's fields, so the loop can fill them in. Each entry pairs by index
    // with sliderKeys; reorder both lists together or a slider gets another one's label.
    engine::Slider** sliders[8] = {&phenotype->bellySlider, &phenotype->neckSlider, &phenotype->eyesSlider,
                                   &phenotype->earsSlider,  &phenotype->face1Slider, &phenotype->face2Slider,
                                   &phenotype->feetSlider,  &phenotype->tailSlider};
    const char* sliderKeys[8] = {"sliderBelly", "sliderNeck",  "sliderEyes", "sliderEars",
                                 "sliderFace1", "sliderFace2", "sliderFeet", "sliderTail"};
    for (int i = 0; i < 8; ++i) {
        // Two columns of four, 35 apart. For i = 5, x is -180 and y is -240, so the slider is
        // built around (-120, -240).
        float x = i < 4 ? -500.0f : -180.0f, y = -205.0f - float(i % 4) * 35;
        *sliders[i] = BuildSlider(m, std::string("Body") + sliderKeys[i], sliderKeys[i], {x + 60, y});
    }

    // The five shops.
    ShopRow skinRow = BuildShopRow(m, "Skin", "tabSkins", 200);
    ShopRow hatRow = BuildShopRow(m, "Hat", "tabHats", 115);
    ShopRow antlersRow = BuildShopRow(m, "Antlers", "tabAntlers", 30);
    ShopRow spotsRow = BuildShopRow(m, "Spots", "tabSpots", -55);
    ShopRow magicRow = BuildShopRow(m, "Magic", "tabMagic", -140);

    // The shops live beside the menu, not on it: they work while it is hidden.
    engine::GameObject* shops = eng.CreateGameObject("CustomizationShops");
    auto* hats = AddShop<C::CustomizationHatController>(*shops, hatRow);
    auto* antlers = AddShop<C::CustomizationAntlersController>(*shops, antlersRow);
    auto* spots = AddShop<C::CustomizationSpotsController>(*shops, spotsRow);
    auto* magic = AddShop<C::CustomizationMagicSignsController>(*shops, magicRow);
    if (model) {
        // The hat shop gets the display model's hat slot, while the display dresser's own
        // playerHead was cleared above, so only one of them places a hat.
        hats->playerHead = model->transform().Find(Art::DeerBones::kHatSlot);
        antlers->antlersObjects = displayDresser->antlersObjects;
        if (auto* s = model->transform().Find(Art::Markings::kSpotsObject)) spots->spotsTransform = s;
        // The field is called magicRenderer in the spots shop too, but here it must receive the
        // spots renderer.
        spots->magicRenderer = displayDresser->spotPlayer;
        if (auto* s = model->transform().Find(Art::Markings::kMagicObject)) magic->magicTransform = s;
        magic->magicRenderer = displayDresser->magicPlayer;
    }
    // Kept for the name screen, which hands the same antlers shop to its own controller.
    parts.antlers = antlers;

    // Ties the menu together: it holds the open and close buttons, the menu panel, the camera and
    // the other four shops. That is why it is wired last, once all of these exist.
    auto* skins = shops->AddComponent<C::CustomizationSkinController>();
    skins->customizationRect = &open->transform();
    skins->imageCamera = parts.camera;
    skins->playerModelTransform = model ? &model->transform() : nullptr;
    skins->customizationButton = open;
    skins->customizationMenu = menuObject;
    // The close button, despite the field's general name. The BACK key is attached to it below, as
    // LOOKS is to the open button.
    skins->customizationElement = UiKit::LocalizedButton(m, "CustomizationClose", "close",
                                                         UiRect{{1, 0}, {1, 0}, {-120, 60}, {200, 64}});
    Menu::ButtonKey::Attach(skins->customizationElement->gameObject(), Controls::BACK);
    skins->leftButtonChangeSkin = skinRow.left;
    skins->rightButtonChangeSkin = skinRow.right;
    skins->buySkinButton = skinRow.buy;
    skins->priceText = skinRow.price;
    skins->skinNameText = skinRow.name;
    skins->gameTime = time;
    skins->hatDress = hats;
    skins->antlersDress = antlers;
    skins->spotDress = spots;
    skins->magicDress = magic;
    // With a deer in the world, this controller is given that deer's dresser and not the display
    // copy's.
    skins->playerCustomization = worldDeer ? worldDeer : displayDresser;
    // Coins for a rewarded video; the button is only live while a video is ready.
    engine::Button* video = UiKit::LocalizedButton(m, "CustomizationVideoButton", "watchVideoCoins",
                                                   UiRect{{1, 0}, {1, 0}, {-400, 60}, {300, 64}}, {0.7f, 0.5f, 0.1f, 1});
    // The closure outlives this function, so it captures the button pointer by value. The payout
    // callback is moved on into the attach call.
    skins->reward = [video](std::function<void()> pay) { Ad::RewardVideoButton::Attach(video->gameObject(), std::move(pay)); };
    parts.menu = skins;
    return parts;
}

// Needs the parts returned by BuildCustomizationMenu, with view already created. It makes no deer
// or camera of its own.
C::CustomizationSexAndName* BuildSexAndNameMenu(engine::Engine& eng, engine::Transform& canvas,
                                                const CustomizationMenuParts& menu, GameTimeController* time,
                                                C::PlayerCustomization* worldDeer) {
    engine::Engine::BuildScope scope(eng);
    engine::GameObject* panel = UiKit::Panel(canvas, "SexAndNameMenu", Stretch(), {0.05f, 0.07f, 0.05f, 0.97f});
    panel->AddComponent<Menu::ModalWindow>();
    engine::Transform& p = panel->transform();
    // The same render texture as the customization menu, so both screens show the one display
    // deer.
    Picture(p, "SexAndNameView", Centered({-300, 20}, {440, 440}))->texture = engine::TextureRegistry::IdOf(menu.view);

    UiKit::Localized(UiKit::Label(p, "EnterNameTitle", "", Centered({280, 180}, {520, 50}), 34), "enterName");
    engine::GameObject* field = UiKit::Panel(p, "NameInput", Centered({280, 110}, {460, 64}), {1, 1, 1, 0.15f});
    auto* input = field->AddComponent<engine::InputField>();
    // The field takes its text widget from this label, a child that fills the input panel.
    input->SetTextComponent(UiKit::Label(field->transform(), "Text", "", Stretch(8), 30));
    // Beside the panel it shows and hides.
    auto* sexAndName = eng.CreateGameObject("SexAndName")->AddComponent<C::CustomizationSexAndName>();
    sexAndName->input = input;
    sexAndName->male = UiKit::LocalizedButton(p, "MaleButton", "male", Centered({160, 10}, {200, 70}), {0.3f, 0.45f, 0.7f, 1});
    sexAndName->female =
        UiKit::LocalizedButton(p, "FemaleButton", "female", Centered({400, 10}, {200, 70}), {0.7f, 0.35f, 0.5f, 1});
    sexAndName->startGame = UiKit::LocalizedButton(p, "StartGameButton", "startGame", Centered({280, -110}, {300, 76}));
    // Enter starts (also from the name field).
    Menu::ButtonKey::Attach(sexAndName->startGame->gameObject(), Controls::CONFIRM);
    engine::Text* message = UiKit::Label(p, "SexAndNameMessage", "", Centered({280, -210}, {620, 60}), 26,
                                         {1, 0.8f, 0.6f, 1});
    auto* fade = message->gameObject().AddComponent<GUITextFadeOut>();
    fade->textUI = message;
    // The fade acts on the message's own object, so the rest of the panel is unaffected.
    fade->objectToFade = &message->gameObject();
    sexAndName->textMessage = fade;
    sexAndName->time = time;
    sexAndName->cameraAvatar = menu.camera;
    // Here customizationMenu means this screen's own panel, not the shop menu.
    sexAndName->customizationMenu = panel;
    // The world deer's dresser. The display deer is kept in step separately, through the SexChosen
    // listener below.
    sexAndName->playerCust = worldDeer;
    sexAndName->antlersController = menu.antlers;
    // The deer on show takes the chosen body shape too.
    if (auto* shown = menu.displayDresser)
        sexAndName->SexChosen.AddListener(shown, &C::PlayerCustomization::ShowChosenSex);
    return sexAndName;
}

// Gives the world deer its dresser, portrait camera and portrait widget. A null model only skips
// the search for parts; the camera and the widget are made all the same.
C::PlayerCustomization* DressPlayerDeer(engine::GameObject& deer, engine::GameObject* model, engine::Transform& hud) {
    engine::Engine::BuildScope scope(deer.engine());
    auto* dresser = deer.AddComponent<C::PlayerCustomization>();
    if (model) dresser->FindParts(*model);
    // A child of the deer, with a local position and rotation, so the portrait keeps its framing
    // wherever the deer goes or turns.
    engine::GameObject* camObject = deer.engine().CreateGameObject("PortraitCamera", &deer.transform());
    camObject->transform().SetLocalPosition(C::PlayerCustomization::PORTRAIT_CAMERA_POSITION);
    camObject->transform().SetLocalRotation(C::PlayerCustomization::PortraitCameraRotation());
    auto* camera = camObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 35;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 30;
    // Off by default, so it does not render every frame; the dresser holds it for taking the
    // portrait.
    camera->SetEnabled(false);
    dresser->cameraAvatar = camera;
    // Anchored to the top left corner of the HUD. The widget gets no texture here, only its place
    // and size.
    dresser->avatar = Picture(hud, "PlayerPortrait", UiRect{{0, 1}, {0, 1}, {70, -160}, {110, 110}});
    return dresser;
}

void BuildCustomization(engine::Engine& eng, engine::Canvas& canvas, engine::GameObject& deer, engine::GameObject* model,
                        GameTimeController* time, bool visuals) {
    engine::Transform& root = canvas.transform();
    C::PlayerCustomization* dresser = DressPlayerDeer(deer, model, root);
    // The open button hangs from the top right corner, 120 in and 236 down.
    CustomizationMenuParts menu =
        BuildCustomizationMenu(eng, root, UiRect{{1, 1}, {1, 1}, {-120, -236}, {210, 56}}, time, dresser, visuals);
    // The returned controller is not needed here: it belongs to an object the engine has created,
    // and the menu parts were only needed for wiring.
    BuildSexAndNameMenu(eng, root, menu, time, dresser);
}

} // namespace Fernwick::Game
