#pragma once
// Interface sounds, by their index into the audio manager's interface clips.
enum class UIFxType {
    ProceedButton = 0,
    BackButton = 1,
    OptionButton = 2,
    DeleteButton = 3,
    PanelOpen = 4,
    PanelClose = 5,
    Swipe = 6,
    ReplayPlay = 7,
    ReplayEject = 8,
    ReplaySave = 9,
    Success = 10,  // played on the game-mode source
    AirhornShort = 11,
    AirhornLong = 12,
    Powerup = 13,
};
