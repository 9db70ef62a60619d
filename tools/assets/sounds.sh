#!/usr/bin/env bash
# Speaks the character and pinyin recordings with espeak-ng (Mandarin read
# from tone-numbered pinyin) and makes the effects and the two music loops
# with sox; every sound is a WAV first, then an MP3 by lame with fixed options.
#   sounds.sh CONTENT_DIR OUT_DIR JOBS
set -euo pipefail

content=$1 out=$2 jobs=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export work out

encode() {  # WAV -> MP3, mono 64 kbit/s, no ID3 tag
    lame --quiet --noreplaygain -m m -b 64 "$1" "$2"
}
speak() {  # "name<TAB>pinyin"
    local name=${1%%$'\t'*} words=${1#*$'\t'}
    espeak-ng -v cmn-latn-pinyin -s 125 -w "$work/$name.wav" "$words"
    encode "$work/$name.wav" "$out/$name.mp3"
}
export -f encode speak

# The recordings to speak, one "name<TAB>pinyin" line each.
{
    awk -F'\t' '!/^#/ && NF == 7 { w = $7; gsub(/, /, ". ", w); printf "game301_%s\t%s. %s.\n", $1, $4, w }' \
        "$content/characters.tsv"
    awk -F'\t' '!/^#/ && NF == 9 {
        stem = ($1 == 1 ? "game404_ym" : $1 == 2 ? "game404_sm" : "game404_zt") $2
        if ($1 == 1) {
            base = $5; sub(/[0-9]$/, "", base)
            for (k = 1; k <= 4; k++) printf "%s_%d\t%s%d\n", stem, k, base, k
        } else {
            printf "%s_1\t%s\n", stem, $5
        }
        if ($1 != 3) { printf "%s_ci\t%s\n", stem, $7; printf "%s_desc\t%s\n", stem, $9 }
    }' "$content/pinyin.tsv"
    # The parent gate asks for a grown-up, for a child who cannot read yet.
    printf 'parent_gate_voice\tqing3 ba4 ba5 ma1 ma5 lai2 bang1 mang2.\n'
} > "$work/speech.txt"

xargs -P "$jobs" -d '\n' -n 1 bash -c 'speak "$1"' _ < "$work/speech.txt"

# Tunes: tokens "semitones-from-A4/seconds" ("r" rests), played by one voice.
tune() {  # name instrument gain tokens...
    local name=$1 voice=$2 gain=$3
    shift 3
    local parts=() i=0 token
    for token in "$@"; do
        local pitch=${token%/*} length=${token#*/} part="$work/$name.$i.wav"
        if [[ $pitch == r ]]; then
            sox -R -D -n -r 22050 -c 1 -b 16 "$part" trim 0 "$length"
        else
            sox -R -D -n -r 22050 -c 1 -b 16 "$part" synth "$length" "$voice" "%$pitch" \
                fade q 0.005 "$length" 0.04 gain "$gain"
        fi
        parts+=("$part")
        i=$((i + 1))
    done
    sox -R -D "${parts[@]}" "$work/$name.wav"
}
export -f tune

effect() {  # name instrument gain tokens...
    tune "$@"
    encode "$work/$1.wav" "$out/$1.mp3"
}

# Music: a melody over a soft bass, both the same length so the loop is seamless.
music() {  # name melody-tokens -- bass-tokens
    local name=$1
    shift
    local melody=() bass=()
    while [[ $1 != -- ]]; do melody+=("$1"); shift; done
    shift
    bass=("$@")
    tune "$name.m" pluck -4 "${melody[@]}"
    tune "$name.b" triangle -14 "${bass[@]}"
    sox -R -D -m "$work/$name.m.wav" "$work/$name.b.wav" "$work/$name.wav" norm -3
    encode "$work/$name.wav" "$out/$name.mp3"
}

effect ef_btn pluck -3 3/0.06 10/0.09
effect ef_gamebtn sine -6 -2/0.07 5/0.07 10/0.12
effect ef_clock square -18 15/0.04 r/0.2 10/0.04 r/0.2
effect ef_wrong square -14 -2/0.16 -7/0.3
effect ef_right pluck -3 3/0.1 7/0.1 10/0.1 15/0.3
# A character finished with help: softer and lower than ef_right, still rising.
effect ef_gentle sine -12 3/0.14 7/0.14 10/0.4

# "Twinkle"-like menu tune in C major, 16 beats of 0.4 s.
music bgmusic_menu \
    3/0.4 3/0.4 10/0.4 10/0.4 12/0.4 12/0.4 10/0.8 8/0.4 8/0.4 7/0.4 7/0.4 5/0.4 5/0.4 3/0.8 \
    10/0.4 10/0.4 8/0.4 8/0.4 7/0.4 7/0.4 5/0.8 10/0.4 10/0.4 8/0.4 8/0.4 7/0.4 7/0.4 5/0.8 \
    -- -21/1.6 -16/1.6 -19/1.6 -21/1.6 -14/1.6 -16/1.6 -14/1.6 -16/1.6
# A bouncy march for the module selection, 0.3 s steps.
music bgmusic_gate \
    3/0.3 7/0.3 10/0.3 7/0.3 8/0.3 12/0.3 15/0.6 12/0.3 10/0.3 8/0.3 7/0.3 5/0.3 7/0.3 3/0.6 \
    5/0.3 8/0.3 12/0.3 8/0.3 10/0.3 7/0.3 3/0.6 5/0.3 7/0.3 8/0.3 5/0.3 2/0.3 -2/0.3 3/0.6 \
    -- -21/1.2 -16/1.2 -19/1.2 -21/1.2 -16/1.2 -14/1.2 -19/1.2 -21/1.2
