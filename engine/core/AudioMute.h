// Whether sounds are heard. Every audio service of the engine reads it as
// it plays: while muted, music, effects and recordings still play, with
// the same durations, positions and end handlers, at volume zero.
#pragma once

namespace lark {

class AudioMute {
public:
    bool isMuted() const { return muted_; }
    void setMuted(bool muted) { muted_ = muted; }

private:
    bool muted_ = false;
};

}  // namespace lark
