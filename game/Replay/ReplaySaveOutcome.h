#pragma once
// What came of saving a recording: kept, or why not, so the player can be told what to do.
enum class ReplaySaveOutcome {
    Saved,
    ListFull,     // the list holds the most rides the game keeps: a ride must be deleted first
    WriteFailed,  // the files could not be written (a full disk, a folder that takes no writes)
};
