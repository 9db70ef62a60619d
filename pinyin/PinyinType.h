// The three pinyin types: 1 finals, 2 initials, 3 whole syllables. For each:
// the asset prefix of its items, the item count, and the play schedule of a
// card: which recording plays in which step and which element pulses then.
// The schedule also tells which elements a card of the type shows.
#pragma once

#include <span>
#include <string>

// The elements of a pinyin card that speak, in the order touches test them.
enum class CardElement { Item, Tone1, Tone2, Tone3, Tone4, Word, Description };
inline constexpr int kCardElementCount = 7;

struct PinyinType {
    struct Step {
        CardElement element;
        const char* recordingSuffix;  // after prefix + item number
    };

    const char* prefix;  // "game404_ym", "game404_sm", "game404_zt"
    int itemCount;
    std::span<const Step> schedule;  // step n is schedule[n - 1]

    // The type of `typeId`, or null outside 1 to 3.
    static const PinyinType* of(int typeId);
    // Items of the type; 0 outside 1 to 3.
    static int itemCountOf(int typeId);
    // The picture of item `id` ("game404_ym3.jpg"); "" outside 1 to 3.
    static std::string itemPicture(int typeId, int id);

    int lastPlayStep() const { return static_cast<int>(schedule.size()); }
    // The step of 1-based `step`, or null past the schedule.
    const Step* stepAt(int step) const;
    // The first step in which `element` speaks; 0 when it never does.
    int stepOf(CardElement element) const;
    bool shows(CardElement element) const { return stepOf(element) > 0; }
    // The picture or recording of an element of item `id`.
    std::string pictureOf(CardElement element, int id) const;
    std::string recordingOf(CardElement element, int id) const;
};
