// Every key of the settings store, with the default each reader uses.
#pragma once

#include "app/ModuleTable.h"

namespace settings_keys {

inline constexpr const char* savedItemNo = "savedItemNo";         // int, the first card's: the module card to centre
inline constexpr const char* itemIdGame301 = "itemId_game301";    // int, 1: the last character card
inline constexpr const char* userId = "user_id";                  // string, "": whole seconds of the first menu
inline constexpr const char* userComment = "user_comment";        // string, "": the last committed text
inline constexpr const char* appUseTime = "appUseTime_new";       // int, 0: menu creations since install or decline
inline constexpr const char* soundOn = "sound_on";                // int, 1: the sound switch (0 plays at volume zero)
inline constexpr const char* outlineGame301 = "game301_outline";  // int, 1: the outline to trace in character practice
// The parent gate's lock: wrong answers in a row, locks since the last pass,
// and the running lock's end in whole seconds since 1970 ("" when none).
inline constexpr const char* parentGateWrong = "parent_gate_wrong";               // int, 0
inline constexpr const char* parentGateLocks = "parent_gate_locks";               // int, 0
inline constexpr const char* parentGateLockedUntil = "parent_gate_locked_until";  // string, ""
// Children: which one uses the app (device), and each one's own name and picture.
inline constexpr const char* currentChild = "child_current";  // int, 1
inline constexpr const char* childName = "child_name";        // string, "宝宝" for the first child
inline constexpr const char* childPicture = "child_picture";  // int, the child's number: 1 to 6
// Rest for young eyes (each child's own): minutes between rests (0 never),
// the daily limit (0 none) and the minutes the gate added to it on a date.
inline constexpr const char* restMinutes = "rest_minutes";               // int, 20
inline constexpr const char* limitMinutes = "limit_minutes";             // int, 0
inline constexpr const char* limitExtraDate = "limit_extra_date";        // string, ""
inline constexpr const char* limitExtraMinutes = "limit_extra_minutes";  // int, 0

// Poem modules: prefix "game637_" or "game638_" + one of these.
inline constexpr const char* userInputAuthor = "userInput_author";              // string, ""
inline constexpr const char* userInputTitle = "userInput_shiming";              // string, ""
inline constexpr const char* userInputLine = "userInput_shiju";                 // string, ""
inline constexpr const char* userSelectItemIndex = "userSelectItemIndex";       // int, 1
inline constexpr const char* userSelectedPlayType = "user_selected_play_type";  // int, 0
inline constexpr const char* showPinyin = "show_pinyin";                        // int, 1: pinyin over the poem
// Shared by both poem modules: the built-in voice's pace, 0 slow, 1 medium, 2 fast.
inline constexpr const char* voiceSpeed = "voice_speed";  // int, 1

// Never chosen: the first card.
inline constexpr int savedItemNoDefault = module_table::kEntries.front().storedNumber;
inline constexpr int itemIdGame301Default = 1;
inline constexpr int appUseTimeDefault = 0;
inline constexpr int soundOnDefault = 1;
inline constexpr int outlineDefault = 1;
inline constexpr int voiceSpeedDefault = 1;

}  // namespace settings_keys
