/*
 * Holds a table of the three pinyin types and answers from it which elements a card has, which
 * step speaks them and what their files are called. A schedule sets both the play order and the
 * visible elements, so adding or removing a step changes the card's layout as well. Looking up an
 * unknown type or step gives null, 0 or an empty string.
 */
#include "pinyin/PinyinType.h"

#include "app/TextUtils.h"

namespace {

using Step = PinyinType::Step;

// A final's item picture and first tone share the first-tone recording.
constexpr Step kFinalSchedule[] = {
    {CardElement::Item, "_1.mp3"},           {CardElement::Tone1, "_1.mp3"}, {CardElement::Tone2, "_2.mp3"},
    {CardElement::Tone3, "_3.mp3"},          {CardElement::Tone4, "_4.mp3"}, {CardElement::Word, "_ci.mp3"},
    {CardElement::Description, "_desc.mp3"},
};
constexpr Step kInitialSchedule[] = {
    {CardElement::Item, "_1.mp3"},
    {CardElement::Word, "_ci.mp3"},
    {CardElement::Description, "_desc.mp3"},
};
constexpr Step kWholeSyllableSchedule[] = {{CardElement::Item, "_1.mp3"}};

// The row is typeId - 1, so the order is fixed; itemCount is also the highest item number, as
// numbering starts at 1.
const PinyinType kTypes[] = {
    {"game404_ym", 24, kFinalSchedule},
    {"game404_sm", 23, kInitialSchedule},
    {"game404_zt", 16, kWholeSyllableSchedule},
};

// Indexed by CardElement, so a new element needs its suffix at the same position.
constexpr const char* kPictureSuffixes[kCardElementCount] = {".jpg",   "_1.png",  "_2.png",   "_3.png",
                                                             "_4.png", "_ci.png", "_desc.png"};

}  // namespace

const PinyinType* PinyinType::of(int typeId)
{
    return typeId >= 1 && typeId <= 3 ? &kTypes[typeId - 1] : nullptr;
}

int PinyinType::itemCountOf(int typeId)
{
    const PinyinType* type = of(typeId);
    return type ? type->itemCount : 0;
}

std::string PinyinType::itemPicture(int typeId, int id)
{
    const PinyinType* type = of(typeId);
    return type ? type->pictureOf(CardElement::Item, id) : "";
}

const PinyinType::Step* PinyinType::stepAt(int step) const
{
    return step >= 1 && step <= lastPlayStep() ? &schedule[step - 1] : nullptr;
}

int PinyinType::stepOf(CardElement element) const
{
    for (int step = 1; step <= lastPlayStep(); ++step)
        if (schedule[step - 1].element == element) return step;
    return 0;
}

std::string PinyinType::pictureOf(CardElement element, int id) const
{
    return composeName(prefix, id, kPictureSuffixes[static_cast<int>(element)]);
}

// A tone of an initial has no step: stepOf() gives 0, stepAt(0) null, and the result is empty.
std::string PinyinType::recordingOf(CardElement element, int id) const
{
    const Step* step = stepAt(stepOf(element));
    return step ? composeName(prefix, id, step->recordingSuffix) : "";
}
