// The data in which the handwriting practice and drawing records of the two
// modules differ: characters (301) and pinyin (404). The shared screens
// (HandwritingWriteSence, HandwritingRecordSence) read everything that
// differs from one of these; a module's item is a type and a number
// (characters have no type and use 0).
#pragma once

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

    bool typed;          // rows and recordings carry a pinyin type
    bool animateModel;   // the character model runs its frames forever
    bool checksStrokes;  // strokes are checked against the character's stroke data
    const char* titleKey;

    // Practice.
    Placed writeBackground, writeBackButton, modelFrame;
    float modelX, modelY;
    Placed clearButton, saveButton, writingArea;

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
    std::string modelImage(const HandwritingItem& item) const;
    // The prefix of the model's animation frames (characters only).
    std::string modelFramePrefix(int id) const;
    // The frames of character `id` that the text resources claim and the
    // assets hold: frame 1 on up to the claimed count or the first missing
    // one, so a damaged count never builds millions of frame names.
    static int characterFrames(const lark::ConfigDictionary& config, int id);
    // The recording spoken for an item ("" when the type has none).
    std::string recording(const HandwritingItem& item) const;
    // "select * from <table> order by id desc".
    std::string recordsQuery() const;
};

extern const HandwritingModule kCharacterHandwriting;
extern const HandwritingModule kPinyinHandwriting;
