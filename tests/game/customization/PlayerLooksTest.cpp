// Dressing a built deer: every choice on the model, the portrait, a mate's looks, turning.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "game/art/CreatureBuilder.h"
#include "game/art/DeerBones.h"
#include "game/art/Markings.h"
#include "game/customization/CustomizationCharacterRotation.h"
#include "game/customization/CustomizationMate.h"
#include "game/customization/CustomizationPhenotype.h"
#include "engine/ui/Slider.h"
#include "game/customization/PlayerCustomization.h"
#include "game/utils/EventTriggerCallbacks.h"
#include "tests/game/customization/CustomizationTestSupport.h"

using namespace Fernwick;
using Fernwick::Test::CustomizationWorld;
using Fernwick::Test::kDt;
using Menu::Customization::PlayerCustomization;
using Gender = Skills::SkillData::Gender;

namespace {

// A world with one built deer, its dresser started and its first portrait behind it. Tests change
// the looks and call SetCustomization themselves, so whatever they then see on the model comes
// from that call and not from the start.
struct DressedDeer {
    CustomizationWorld w{false};
    engine::GameObject* model = nullptr;
    PlayerCustomization* dresser = nullptr;

    DressedDeer() {
        Game::RegisterHatTemplates(w.eng, true);
        model = Art::CreatureBuilder::Build(w.eng, Art::CreatureKind::Deer, "Model");
        dresser = model->AddComponent<PlayerCustomization>();
        // The parts are looked up in the finished model, and before the first Step, so the dresser
        // has them when it starts and dresses the deer.
        dresser->FindParts(*model);
        // Started, dressed, and the start's portrait done.
        w.eng.Step(kDt);
        w.eng.Step(kDt);
    }
    engine::Transform* HatSlot() { return model->transform().Find(Art::DeerBones::kHatSlot); }
    // Lists all sets that are switched on, not just the first, so a test also notices an old set
    // left on beside the new one.
    std::vector<std::string> ShownAntlers() {
        std::vector<std::string> shown;
        for (auto* a : dresser->antlersObjects)
            if (a->activeSelf()) shown.push_back(a->name());
        return shown;
    }
};

} // namespace

TEST(PlayerLooks, DressingShowsEveryChoiceOnTheModel) {
    Data::test::TempDataDir dir;
    DressedDeer d;
    auto& looks = d.w.looks();
    // Every index differs from the first entry, and the two shape values differ from each other,
    // so a part that was skipped or mixed up with another shows in the checks below.
    looks.skinCurrentIndex = 3;
    looks.hatCurrentIndex = 2;
    looks.antlersCurrentIndex = 5;
    looks.spotCurrentIndex = 1;
    looks.magicCurrentIndex = 2;
    looks.phenotype.belly = 40;
    looks.phenotype.deerBelly = 70;
    d.dresser->SetCustomization();

    EXPECT_EQ(d.dresser->playerSkinnedMeshRenderer->material()->mainTexture(), looks.skins[3].playerSkin);
    ASSERT_NE(d.dresser->wornHat(), nullptr);
    // The hat hangs under the slot in the model, so it moves along with the deer.
    EXPECT_EQ(d.dresser->wornHat()->transform().parent(), d.HatSlot());
    // Comparing the whole list proves that set 5 is on and that every other set is off.
    EXPECT_EQ(d.ShownAntlers(), std::vector<std::string>{looks.antlers[5].dressName});
    for (auto [overlay, item] : {std::pair{d.dresser->spotPlayer, &looks.spots[1]}, std::pair{d.dresser->magicPlayer, &looks.magic[2]}}) {
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(overlay->gameObject().activeSelf());
        // A copy of the item's look: the shared item is never changed through the deer.
        EXPECT_NE(overlay->sharedMaterial(), item->material);
        // The copy still has to show the item's own picture, so only the material object differs,
        // not its texture.
        EXPECT_EQ(overlay->sharedMaterial()->mainTexture(), item->material->mainTexture());
    }
    for (auto* smr : {d.dresser->playerSkinnedMeshRenderer, d.dresser->spotPlayer, d.dresser->magicPlayer}) {
        // Shape 0 is belly and shape 8 is deerBelly. The spots and the sign are separate meshes
        // over the body, so they need the same weights as the body to keep following its form.
        EXPECT_EQ(smr->GetBlendShapeWeight(0), 40);
        EXPECT_EQ(smr->GetBlendShapeWeight(8), 70);
    }
}

TEST(PlayerLooks, TheFirstEntriesShowNoHatNoAntlersNoSpotsAndNoSign) {
    Data::test::TempDataDir dir;
    DressedDeer d;
    auto& looks = d.w.looks();
    looks.hatCurrentIndex = 3;
    looks.spotCurrentIndex = 2;
    d.dresser->SetCustomization();
    // Fetched before undressing, because wornHat() gives null afterwards and the old object could
    // no longer be checked.
    engine::GameObject* hat = d.dresser->wornHat();
    // Entry 0 of these four lists stands for wearing nothing. Going back to it from a hat and
    // spots shows that dressing also takes things off, not only puts them on.
    looks.hatCurrentIndex = looks.antlersCurrentIndex = looks.spotCurrentIndex = looks.magicCurrentIndex = 0;
    d.dresser->SetCustomization();
    EXPECT_EQ(d.dresser->wornHat(), nullptr);
    EXPECT_FALSE(hat->activeSelf()) << "the old hat is off at once";
    EXPECT_TRUE(d.ShownAntlers().empty());
    EXPECT_FALSE(d.dresser->spotPlayer->gameObject().activeSelf());
    EXPECT_FALSE(d.dresser->magicPlayer->gameObject().activeSelf());
    // All nine shapes, 0 to 8, are written even when they are 0, the value a new game's deer has
    // for each.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(d.dresser->playerSkinnedMeshRenderer->GetBlendShapeWeight(i), 0);
}

TEST(PlayerLooks, ThePortraitIs170PixelsSquareAndComesOneFrameAfterDressing) {
    Data::test::TempDataDir dir;
    DressedDeer d;
    auto* cam = d.w.eng.CreateGameObject("PortraitCam")->AddComponent<engine::Camera>();
    d.dresser->cameraAvatar = cam;
    d.dresser->avatar = d.w.eng.CreateGameObject("Avatar")->AddComponent<engine::RawImage>();
    // The start has already rendered a portrait, so the test counts from here instead of from
    // zero.
    int before = d.dresser->portraitsRendered();
    d.dresser->SetCustomization();
    d.dresser->SetCustomization();
    // Nothing is rendered inside the calls themselves; the count may only move with the next
    // frame.
    EXPECT_EQ(d.dresser->portraitsRendered(), before);
    d.w.eng.Step(kDt);
    // Requests made in the same frame are not merged: both are carried out in the one Step above.
    EXPECT_EQ(d.dresser->portraitsRendered(), before + 2) << "two calls, two portraits";
    ASSERT_NE(d.dresser->playerTexture, nullptr);
    EXPECT_EQ(d.dresser->playerTexture->width(), 170);
    EXPECT_EQ(d.dresser->playerTexture->height(), 170);
    EXPECT_TRUE(d.dresser->avatar->texture.valid());
    EXPECT_FALSE(cam->enabled()) << "the camera is on only while it renders";
}

TEST(PlayerLooks, AMateShowsItsRecordsSkinAndAMaleWearsAntlersInTheSkinsColour) {
    Data::test::TempDataDir dir;
    DressedDeer d;
    auto* mate = d.model->AddComponent<Menu::Customization::CustomizationMate>();
    // The mate borrows the player deer's body and its antler set 1, so Setup repaints that same
    // renderer, and the checks read the result from there.
    mate->charRenderer = d.dresser->playerSkinnedMeshRenderer;
    mate->antlersObj = d.dresser->antlersObjects[1];
    // Two skins in a row on the same mate show that a second Setup replaces the texture and the
    // antler colour of the first.
    for (int skin : {0, 4}) {
        auto male = std::make_shared<Skills::SkillData::CharacterSkills>("Ash", Skills::SkillData::CharType::Baby, Gender::Male);
        male->avatarNum = skin;
        mate->Setup(male);
        const auto& texture = d.w.looks().skins[size_t(skin)].playerSkin;
        EXPECT_EQ(mate->charRenderer->material()->mainTexture(), texture);
        EXPECT_TRUE(mate->antlersObj->activeSelf());
        engine::Color antlers = mate->antlersObj->GetComponentInChildren<engine::MeshRenderer>()->material()->GetColor("_Color");
        // The antlers take their colour from this one pixel of the skin's texture. The tolerance
        // of 0.001 is smaller than one step of an 8-bit channel, about 0.004, so a neighbouring
        // shade would fail.
        engine::Color pixel = texture->GetPixel(32, 0);
        EXPECT_NEAR(antlers.r, pixel.r, 1e-3f);
        EXPECT_NEAR(antlers.b, pixel.b, 1e-3f);
    }
    // The antlers are still on from the male before, so this proves that Setup hides them and does
    // not merely leave them alone.
    mate->Setup(std::make_shared<Skills::SkillData::CharacterSkills>("Ivy", Skills::SkillData::CharType::Baby, Gender::Female));
    EXPECT_FALSE(mate->antlersObj->activeSelf());
}

TEST(PlayerLooks, AFreeMateIsOfTheOtherSex) {
    for (Gender player : {Gender::Male, Gender::Female}) {
        Data::test::TempDataDir dir;
        DressedDeer d;
        d.w.root->skillData->GetPlayerStats()->gender = player;
        engine::GameObject* go = d.w.eng.CreateGameObject("Consort");
        engine::GameObject* antlers = d.w.eng.CreateGameObject("Antlers", &go->transform());
        // Kept inactive while the component gets its fields, so that they are all in place when
        // activation starts it. Switched on earlier, it would begin without its antlers and
        // scales.
        go->SetActive(false);
        auto* mate = go->AddComponent<Menu::Customization::CustomizationMate>();
        mate->antlersObj = antlers;
        mate->maleMaxScale = 1.2f;
        mate->femaleMaxScale = 0.9f;
        go->SetActive(true);
        // Setup is never called here, so the mate has no record and must take its sex from the
        // player: a female player gets a male with antlers at scale 1.2, a male player a female
        // without them at 0.9.
        bool male = player == Gender::Female;
        EXPECT_EQ(antlers->activeSelf(), male);
        EXPECT_FLOAT_EQ(go->transform().localScale().x, male ? 1.2f : 0.9f);
    }
}

TEST(PlayerLooks, HoldingATurnButtonTurnsTheDeerEveryFrameUntilReleased) {
    Data::test::TempDataDir dir;
    CustomizationWorld w(false);
    engine::GameObject* deer = w.eng.CreateGameObject("Deer");
    auto* right = w.eng.CreateGameObject("Right")->AddComponent<Utils::EventTriggerCallbacks>();
    auto* left = w.eng.CreateGameObject("Left")->AddComponent<Utils::EventTriggerCallbacks>();
    auto* turn = w.eng.CreateGameObject("Turn")->AddComponent<Menu::Customization::CustomizationCharacterRotation>();
    turn->rotationObj = &deer->transform();
    turn->rotationSpeed = 100;
    turn->rightButton = right;
    turn->leftButton = left;
    // One frame for the turning component to start before the first press is raised.
    w.eng.Step(kDt);
    // The turn is degrees a second times the fixed time step: at 0.02 seconds, a speed of 100
    // would give 2 degrees a frame and 6 after the three frames below.
    const float step = 100 * engine::Time::fixedDeltaTime();
    auto yaw = [&] { return engine::math::EulerAngles(deer->transform().localRotation()).y; };

    // The event carries the button's state: true when it goes down, false when it is let go. It is
    // raised once, so any further turning comes from the component remembering it.
    right->Pressed.Raise(right, true);
    float start = yaw();
    for (int i = 0; i < 3; ++i) w.eng.Step(kDt);
    EXPECT_NEAR(yaw() - start, 3 * step, 0.05f);
    right->Pressed.Raise(right, false);
    float stopped = yaw();
    w.eng.Step(kDt);
    EXPECT_FLOAT_EQ(yaw(), stopped);
    // Left turns the other way by the same step. The deer still stands three steps to the right,
    // so this one step back does not take the angle through zero, where a reading could jump.
    left->Pressed.Raise(left, true);
    float leftStart = yaw();
    w.eng.Step(kDt);
    EXPECT_NEAR(yaw() - leftStart, -step, 0.05f);
}

TEST(PlayerLooks, BodySlidersStartAtTheSavedShapeAndStoreWholeValuesIntoIt) {
    Data::test::TempDataDir dir;
    CustomizationWorld w;
    auto* body = w.eng.FindObjectOfType<Menu::Customization::CustomizationPhenotype>(true);
    ASSERT_NE(body, nullptr);
    w.looks().phenotype.neck = 12;  // changed after the panel first showed: the sliders keep their start
    EXPECT_EQ(body->neckSlider->value(), 0);
    // The fraction is cut off, not rounded: 49.9 is stored as 49, where rounding would give 50.
    body->bellySlider->SetValue(49.9f);
    body->tailSlider->SetValue(100);
    EXPECT_EQ(w.looks().phenotype.belly, 49);
    EXPECT_EQ(w.looks().phenotype.tail, 100);
    // Moving one slider stores only its own value. If each move wrote all of them, the neck
    // slider, still at 0, would wipe out the 12.
    EXPECT_EQ(w.looks().phenotype.neck, 12);
    EXPECT_EQ(w.looks().phenotype.deerBelly, 0) << "no slider for it";
}
