// The data in which the handwriting practice and drawing records of the
// modules that use them differ (characters/CharacterHandwriting.h,
// pinyin/PinyinHandwriting.h). The shared screens (HandwritingWriteSence,
// HandwritingRecordSence) read everything that differs from one of these;
// a module's item is a type and a number (characters have no type and use 0).
#pragma once

#include "data/DrawingTable.h"

#include <string>

namespace lark {
class ConfigDictionary;
}

struct HandwritingItem {
    int typeId = 0;
    int id = 1;
};

struct HandwritingModule {
    // An image placed at (x %, y %) with scale factor f.
    struct Placed {
        const char* image;
        float x, y, f;
    };
    // An image button with its pressed look ("" for none).
    struct Pressable {
        const char* normal;
        const char* pressed;
    };

    DrawingTable drawings;  // where its drawings are kept; typed: items and rows carry a pinyin type
    bool checksStrokes;     // strokes are checked against the character's stroke data
    const char* titleKey;

    // Practice.
    Placed writeBackground, writeBackButton, modelFrame;
    float modelX, modelY;
    Placed clearButton, saveButton, writingArea;
    // Where strokes are checked: the button that starts the item again once
    // it is written, and the switch of the outline to trace (its image
    // while on, the other while off) with the integer setting that keeps it.
    Placed againButton{};
    Placed outlineSwitch{};
    const char* outlineOffImage = nullptr;
    const char* outlineSetting = nullptr;

    // Records.
    const char* recordBackground;
    Pressable tileButton, deleteButton;
    const char* tileModelFrame;  // nullptr for none
    const char* tileWritingFrame;
    float drawingScale;  // the tile's frame (0.3) over the practice writing area

    // Where the drawn window's writing area lies, as fractions of the window:
    // the anchor that puts a saved drawing onto a writing-area frame.
    float anchorX() const { return writingArea.x / 100; }
    float anchorY() const { return writingArea.y / 100; }

    // The model picture of an item ("" when the type has none).
    std::string (*modelImage)(const HandwritingItem& item);
    // The recording spoken for an item ("" when the type has none).
    std::string (*recording)(const HandwritingItem& item);
    // A model that runs its frames forever: the prefix of the frames of
    // item `id` and how many there are; null for a still model.
    std::string (*modelFramePrefix)(int id) = nullptr;
    int (*modelFrames)(const lark::ConfigDictionary& config, int id) = nullptr;
    // The module's name in what the child did (LearnedRecords).
    const char* learnedAs = "";
};
