/*
 * Takes the player from the village or forest into a mini-game and back. Awake hides the world and
 * opens the start button after a short guard; a click runs the countdown, whose end calls
 * StartGame, and the logic's Finished or Lose then leads to StopGame and a report to the hub.
 * Whatever DisableMainGame switches off is remembered in weak references and saved counts, which
 * RestoreWorld and ShowJoystick use to undo exactly that. The flags worldHidden_ and
 * resultReported_ make the restore and the report happen once, whichever path gets there first.
 */
#include "game/minigames/MiniGameController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AnimalInput.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/minigames/MiniGameLogic.h"
#include "game/minigames/MiniGameStartAnimaton.h"
#include "game/world/BotController.h"

namespace Fernwick::Data::Levels {

void MiniGameController::Awake() {
    DisableMainGame();
    if (miniGameLogic) miniGameLogic->Init();
    else engine::Log::Error("Mini-game '" + gameObject().name() + "' has no rules; it cannot be played");
    if (tutorialGameobjectButton) {
        // The button is locked for the first 0.2 s, so a tap or key press still going on from the
        // world does not start the game before the rules are seen. Update checks the same lock for
        // the keys.
        StartRoutine(SetInterractibleTutorialButton(tutorialGameobjectButton));
        tutorialGameobjectButton->gameObject().SetActive(true);
        tutorialGameobjectButton->onClick.AddListener([this] { OnStartClicked(); });
    }
}

void MiniGameController::Update() {
    // Keyboard and gamepad players start with Submit or Jump, as the tap would.
    if (!tutorialGameobjectButton || !tutorialGameobjectButton->IsInteractable()) return;
    if (engine::Input::GetButtonDown("Submit") || engine::Input::GetButtonDown("Jump"))
        tutorialGameobjectButton->onClick.Invoke();
}

engine::Routine MiniGameController::SetInterractibleTutorialButton(engine::Button* button) {
    button->interactable = false;
    co_await engine::WaitForSeconds(BUTTON_GUARD_SECONDS);
    button->interactable = true;
}

// Without a countdown player or rules the click does nothing and the rules panel stays up.
void MiniGameController::OnStartClicked() {
    if (!startAnimationPlayer || !miniGameLogic) return;
    // Subscribed before StartCountdown, because a null label makes the countdown raise
    // AnimationFinished inside that very call.
    startAnimationPlayer->AnimationFinished.AddListener(this, &MiniGameController::StartGame);
    tutorialGameobjectButton->gameObject().SetActive(false);
    startAnimationPlayer->StartCountdown(countdownText);
}

// Records each thing before switching it off, since RestoreWorld and ShowJoystick have only these
// records to work from. With no hub the spawner list stays empty and the player's input is left
// alone.
void MiniGameController::DisableMainGame() {
    auto* hub = Game::GameState::instance;
    spawners.clear();
    if (hub) {
        if (hub->villageController) spawners.push_back(hub->villageController);
        if (hub->forestController) spawners.push_back(hub->forestController);
    }
    savedMaxBotCountForSpawners = DisableSpawners(spawners);

    if (auto* cam = engine::Camera::main()) {
        cameraObj = &cam->gameObject();
        cam->gameObject().SetActive(false);
    }
    // The stick usually sits under the HUD canvas: found before the canvas is hidden.
    joystickImages.clear();
    if (engine::GameObject* stick = engine::Engine::Current().Find(JOYSTICK)) {
        for (auto* image : stick->GetComponentsInChildren<engine::Image>(false)) {
            // Images that were already off are not recorded, so ShowJoystick does not turn on
            // something that was hidden before the mini-game.
            if (!image->enabled()) continue;
            image->SetEnabled(false);
            joystickImages.push_back(image);
        }
    }
    mainCanvas = engine::Engine::Current().Find(MAIN_CANVAS);
    if (auto* hud = mainCanvas.Get()) hud->SetActive(false);
    else engine::Log::Warning("Mini-game: the scene has no MainCanvas to hide");

    if (hub && hub->player)
        for (auto* input : hub->player->gameObject().GetComponentsInChildren<Game::AnimalInput>(false)) {
            // As with the stick, input that was already disabled stays out of the list and remains
            // disabled afterwards.
            if (!input->enabled()) continue;
            input->SetEnabled(false);
            pausedInput_.push_back(input);
        }
    worldHidden_ = true;
}

// Returns one count per entry of the list, in the same order, because EnableSpawners matches them
// by index. A spawner with a limit of 5 yields 5 and is left at 0 with its bots returned.
std::vector<int> MiniGameController::DisableSpawners(const std::vector<engine::WeakRef<Game::Spawner>>& list) {
    std::vector<int> saved;
    saved.reserve(list.size());
    for (const auto& ref : list) {
        Game::Spawner* spawner = ref.Get();
        if (!spawner) {
            // A placeholder for a spawner that is gone; skipping it would shift every later count
            // onto the wrong spawner.
            saved.push_back(0);
            continue;
        }
        saved.push_back(spawner->maxObjectCount);
        spawner->maxObjectCount = 0;
        spawner->ReturnInPullAllBots();
    }
    return saved;
}

void MiniGameController::EnableSpawners(const std::vector<int>& saved) {
    for (size_t i = 0; i < spawners.size() && i < saved.size(); ++i)
        if (auto* spawner = spawners[i].Get()) spawner->maxObjectCount = saved[i];
}

void MiniGameController::StartGame() {
    running_ = true;
    miniGameLogic->StartMiniGame();
    // StopGame is subscribed ahead of OnFinished and OnLose, so that the world is back when the
    // hub hears the result.
    miniGameLogic->Finished.AddListener(this, &MiniGameController::StopGame);
    miniGameLogic->Lose.AddListener(this, &MiniGameController::StopGame);
    miniGameLogic->Finished.AddListener(this, &MiniGameController::OnFinished);
    miniGameLogic->Lose.AddListener(this, &MiniGameController::OnLose);
}

// The joystick comes back last, after the mini-game's own object has been deactivated.
void MiniGameController::StopGame() {
    running_ = false;
    RestoreWorld();
    gameObject().SetActive(false);
    ShowJoystick();
}

void MiniGameController::RestoreWorld() {
    // OnDestroy calls this again after a normal StopGame. The flag turns that second call into
    // nothing; otherwise the old spawner limits would be written over any set since.
    if (!worldHidden_) return;
    worldHidden_ = false;
    EnableSpawners(savedMaxBotCountForSpawners);
    if (auto* cam = cameraObj.Get()) cam->SetActive(true);
    if (auto* hud = mainCanvas.Get()) hud->SetActive(true);
    for (const auto& input : pausedInput_)
        if (input) input->SetEnabled(true);
    pausedInput_.clear();
}

void MiniGameController::ShowJoystick() {
    for (const auto& image : joystickImages)
        if (image) image->SetEnabled(true);
    // Clearing the list makes the later call from OnDestroy harmless.
    joystickImages.clear();
}

void MiniGameController::OnDestroy() {
    RestoreWorld();
    ShowJoystick();
}

// Shares resultReported_ with OnLose, so a win followed by a loss reaches the hub as a win only.
void MiniGameController::OnFinished() {
    if (resultReported_) return;
    resultReported_ = true;
    engine::Log::Info("Mini-game " + gameObject().name() + " won");
    if (auto* hub = Game::GameState::instance) hub->LevelFinished();
}

void MiniGameController::OnLose() {
    if (resultReported_) return;
    resultReported_ = true;
    engine::Log::Info("Mini-game " + gameObject().name() + " lost");
    if (auto* hub = Game::GameState::instance) hub->LoseQuest();
}

// OnFinished and OnLose stay subscribed here on purpose: StopGame deactivates this object before
// they have reported.
void MiniGameController::OnDisable() {
    if (miniGameLogic) {
        miniGameLogic->Finished.RemoveListener(this, &MiniGameController::StopGame);
        miniGameLogic->Lose.RemoveListener(this, &MiniGameController::StopGame);
    }
    if (startAnimationPlayer) startAnimationPlayer->AnimationFinished.RemoveListener(this, &MiniGameController::StartGame);
}

} // namespace Fernwick::Data::Levels
