#pragma once
// Reads the touch controls for the local player's character: the stick with
// its dead zone, the camera drag and the held jump button (the touch controls'
// "Jump" or the walking HUD's jump button).

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "game/World/FixedButton.h"

namespace game::MirtaCharacter {

inline constexpr const char* kEixoHorizontal = "Horizontal";
inline constexpr const char* kEixoVertical = "Vertical";
inline constexpr const char* kEixoMouseX = "Mouse X";
inline constexpr const char* kEixoMouseY = "Mouse Y";
inline constexpr const char* kBotaoJump = "Jump";

class PlayerInput : public engine::Component {
public:
    float MoveAxisDeadZone = 0.2f;
    bool isMine = false;
    // The stick as read, before the dead zone.
    engine::Vector2 moveInput;

    engine::Vector2 MoveInput() const { return moveInput_; }
    engine::Vector2 LastMoveInput() const { return lastMoveInput_; }
    engine::Vector2 CameraInput() const { return cameraInput_; }
    bool JumpInput() const { return jumpInput_; }
    bool HasMoveInput() const { return hasMoveInput_; }

    void UpdateInput();

    void awake() override;

private:
    // The walking HUD's jump button, once the game screen has one.
    FixedButton* BotaoPulo();

    engine::Ref<FixedButton> botaoPulo_;
    engine::Vector2 moveInput_;
    engine::Vector2 lastMoveInput_;
    engine::Vector2 cameraInput_;
    bool jumpInput_ = false;
    bool hasMoveInput_ = false;
};

}  // namespace game::MirtaCharacter
