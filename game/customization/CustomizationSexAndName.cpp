/*
 * Runs the naming and sex choice on a first launch. Start looks up the shared records and, while
 * firstLaunch is set, starts ShowMenu, which pauses the game and connects the controls. Typing and
 * the sex buttons write straight into the player's record and the customization data. TryStart
 * checks name and choice, and only when both pass does it undo the pause, clear firstLaunch and
 * save.
 */
#include "game/customization/CustomizationSexAndName.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/core/GameTimeController.h"
#include "game/customization/CustomizationAntlersController.h"
#include "game/customization/PlayerCustomization.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/ui/GUITextFadeOut.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Menu::Customization {

namespace {

using Gender = Skills::SkillData::Gender;

// Code points of valid UTF-8 without control characters (C0, DEL, C1), or -1.
int PrintableLength(std::string_view s) {
    int count = 0;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many bytes follow: 0 for ASCII, 1 to 3 for longer forms. A stray
        // continuation byte such as 0x80 matches none of them and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the text is refused here, which also keeps the reads
        // below inside the string.
        if (extra < 0 || i + size_t(extra) >= s.size()) return -1;
        // The mask keeps the payload bits of the lead byte. For C3 A9 it leaves 3, and the loop
        // makes (3 << 6) | 0x29 = 0xE9, one character from two bytes.
        uint32_t cp = extra == 0 ? c : c & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((cc & 0xc0) != 0x80) return -1;
            cp = (cp << 6) | (cc & 0x3f);
        }
        if (cp < 0x20 || (cp >= 0x7f && cp < 0xa0)) return -1;
        i += size_t(extra) + 1;
        ++count;
    }
    return count;
}

struct SexRow {
    CustomizationData::Phenotype phenotype;
    int32_t antlers;
};

// Default looks for a sex. A female gets the four values below and antlers entry 0; otherwise the
// phenotype keeps its own defaults and the antlers entry is 2.
SexRow RowOf(Gender g) {
    CustomizationData::Phenotype p;
    if (g == Gender::Female) {
        p.belly = 40;
        p.neck = 50;
        p.ears = 100;
        p.face2 = 50;
        return {p, 0};
    }
    return {p, 2};
}

void SetAlpha(engine::Button* button, float alpha) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>()) {
        engine::Color c = image->color();
        c.a = alpha;
        image->SetColor(c);
    }
}

} // namespace

// Removes plain spaces only. The result is a view into the caller's text, so it must be copied
// before that text goes away, as the SetName calls here do.
std::string_view CustomizationSexAndName::Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string CustomizationSexAndName::NameProblem(std::string_view name) {
    int length = PrintableLength(name);
    // Must come before the length tests, since -1 would otherwise count as too short.
    if (length < 0) return "charNameBadCharacters";
    // The minimum is measured without outer blanks, so " a " is too short although it has three
    // characters.
    if (PrintableLength(Trimmed(name)) <= 1) return "charNameTooShort";
    // The maximum counts outer blanks: 24 letters with two spaces in front make 26 and are
    // refused, though only 24 would be stored.
    if (length > NAME_CHARACTER_LIMIT) return "charNameTooLong";
    return "";
}

void CustomizationSexAndName::Start() {
    if (auto* root = Data::GameData::Instance()) {
        dataCustomization = root->customiztionData.get();
        skillData = root->skillData.get();
        if (skillData) playerInfo = skillData->GetPlayerStats();
    }
    if (customizationMenu) customizationMenu->SetActive(false);
    if (!dataCustomization || !dataCustomization->firstLaunch) return;
    StartRoutine(ShowMenu());
}

bool CustomizationSexAndName::isShown() const { return customizationMenu && customizationMenu->activeSelf(); }

engine::Routine CustomizationSexAndName::ShowMenu() {
    // Everything below waits for the next frame, so the menu opens after Start has returned.
    co_await engine::NextFrame();
    // Unscaled time keeps the deer moving while the game is paused; TryStart switches back to
    // AnimatePhysics.
    if (playerAnimator) playerAnimator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    if (time) time->Pause();
    if (customizationMenu) customizationMenu->SetActive(true);
    if (cameraAvatar) cameraAvatar->SetEnabled(true);
    sexChosen = false;
    if (input) {
        input->caretBlinkRate = 0.5f;
        input->characterLimit = NAME_CHARACTER_LIMIT;
        input->onValueChanged.AddListener([this](const std::string& text) { OnNameChanged(text); });
        // A player with only a game controller cannot type: the deer's current name stands
        // until someone with a keyboard changes it.
        if (input->text().empty() && playerInfo && NameProblem(playerInfo->Name()).empty())
            input->SetTextWithoutNotify(playerInfo->Name());
    }
    if (male) male->onClick.AddListener([this] { ChooseSex(Gender::Male); });
    if (female) female->onClick.AddListener([this] { ChooseSex(Gender::Female); });
    if (startGame) startGame->onClick.AddListener([this] { TryStart(); });
}

void CustomizationSexAndName::OnNameChanged(const std::string& text) {
    // Only a name the deer can carry replaces the stored one.
    if (playerInfo && NameProblem(text).empty()) playerInfo->SetName(std::string(Trimmed(text)));
}

void CustomizationSexAndName::ChooseSex(Gender gender) {
    sexChosen = true;
    if (playerInfo) playerInfo->gender = gender;
    SetAlpha(male, gender == Gender::Male ? 1.0f : 0.5f);
    SetAlpha(female, gender == Gender::Female ? 1.0f : 0.5f);
    if (!dataCustomization) return;
    SexRow row = RowOf(gender);
    // Each press overwrites the body shape and antlers, including values changed since the last
    // press. Both are written before SetCustomization, so that call finds the new data.
    dataCustomization->phenotype.SetValues(row.phenotype);
    dataCustomization->antlersCurrentIndex = row.antlers;
    if (playerCust) playerCust->SetCustomization();
    // The antlers shop keeps its own index, so it has to be moved as well or it would still show
    // the earlier entry.
    if (antlersController) {
        antlersController->currentIndexDress = dataCustomization->antlersCurrentIndex;
        antlersController->ChangeDress(antlersController->currentIndexDress);
    }
    SexChosen.Raise(gender);
}

std::string CustomizationSexAndName::TryStart() {
    using Localization::LocalizationService;
    std::string message;
    // Without an input field the stored name is tested; without a player record either, the name
    // is empty and the start is refused as too short.
    std::string name = input ? input->text() : (playerInfo ? playerInfo->Name() : "");
    if (std::string problem = NameProblem(name); !problem.empty()) message += LocalizationService::GetTextByKey(problem);
    // Both problems can appear in one message. The second key is used when a name problem already
    // stands before it.
    if (!sexChosen)
        message += LocalizationService::GetTextByKey(message.empty() ? "chooseMaleFemale" : "alsoNeedToChooseSex");
    if (!message.empty()) {
        if (textMessage) textMessage->WriteRealtime(message);
        return message;
    }
    // The name is stored again here because text filled in without notification, or typed before
    // it became valid, need not have gone through OnNameChanged.
    if (playerInfo) playerInfo->SetName(std::string(Trimmed(name)));
    if (time) time->Resume();
    if (playerAnimator) playerAnimator->updateMode = engine::AnimatorUpdateMode::AnimatePhysics;
    if (customizationMenu) customizationMenu->SetActive(false);
    // Cleared before the save below, so that the menu does not come back on the next launch.
    if (dataCustomization) dataCustomization->firstLaunch = false;
    if (cameraAvatar) cameraAvatar->SetEnabled(false);
    if (auto* root = Data::GameData::Instance(); root && root->saveData) root->saveData->Save();
    if (tutorial) tutorial();
    return "";
}

} // namespace Fernwick::Menu::Customization
