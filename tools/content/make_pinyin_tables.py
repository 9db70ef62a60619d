#!/usr/bin/env python3
"""Derives the importer's reading tables from Unihan and @pinyin-pro/data.

usage: make_pinyin_tables.py UNIHAN_READINGS.txt.bz2 UNIHAN_VARIANTS.txt.bz2 PINYIN_PRO_COMPLETE.json OUT_DIR

A character Unihan gives no reading reads as its variant does (the
traditional form of a simplified character OpenCC writes, and so on).

The one-character rows of OUT_DIR/poem-readings.tsv (our own list) decide a
character's usual reading first. Writes OUT_DIR/hanzi.tsv (character, its usual reading) and OUT_DIR/phrases.tsv
(word, one reading per character) for the words whose reading differs from
reading each character by hanzi.tsv. Words are written with the characters'
own tones: the dictionary's tone changes of 一 and 不 and its neutral tones
become the citation tone, as poem texts for children are annotated.
"""
import bz2
import collections
import json
import sys
import unicodedata


def toneless(syllable):
    decomposed = unicodedata.normalize("NFD", syllable)
    kept = "".join(c for c in decomposed if not unicodedata.combining(c) or c == "\u0308")
    return unicodedata.normalize("NFC", kept)


def read_unihan(path):
    mandarin, readings = {}, collections.defaultdict(list)
    with bz2.open(path, "rt", encoding="utf-8") as lines:
        for line in lines:
            if line.startswith("#") or not line.strip():
                continue
            code, key, value = line.rstrip("\n").split("\t")
            char = chr(int(code[2:], 16))
            if key == "kMandarin":
                mandarin[char] = value.split()[0]
                values = value.split()
            elif key in ("kHanyuPinyin", "kTGHZ2013", "kXHC1983"):
                values = [r for part in value.split() for r in part.split(":")[1].split(",")]
            else:
                continue
            for r in values:
                if r not in readings[char]:
                    readings[char].append(r)
    for char, rs in readings.items():
        mandarin.setdefault(char, rs[0])
    return mandarin, readings


def read_variants(path):
    variants = collections.defaultdict(list)
    with bz2.open(path, "rt", encoding="utf-8") as lines:
        for line in lines:
            if line.startswith("#") or not line.strip():
                continue
            code, key, value = line.rstrip("\n").split("\t")
            if key in ("kTraditionalVariant", "kSimplifiedVariant", "kZVariant", "kSemanticVariant"):
                variants[chr(int(code[2:], 16))] += [chr(int(v.split("<")[0][2:], 16)) for v in value.split()]
    return variants


def citation_tones(word, syllables, usual, readings):
    out = []
    for char, syllable in zip(word, syllables):
        if char == "一":
            syllable = "yī"
        elif char == "不":
            syllable = "bù"
        elif toneless(syllable) == syllable:
            for r in [usual.get(char)] + readings.get(char, []):
                if r and r != syllable and toneless(r) == syllable:
                    syllable = r
                    break
        out.append(syllable)
    return out


def main():
    unihan, variants_file, dictionary, out_dir = sys.argv[1:5]
    usual, readings = read_unihan(unihan)
    for char, variants in read_variants(variants_file).items():
        for variant in variants:
            if char not in usual and variant in usual:
                usual[char] = usual[variant]
                readings[char] = list(readings[variant])
    with open(dictionary, encoding="utf-8") as f:
        words = json.load(f)
    # The dictionary's reading of a lone character decides among Unihan's
    # readings (长 cháng rather than zhǎng), never adds a new one.
    for word, (reading, _) in words.items():
        if len(word) == 1 and reading in readings.get(word, []):
            usual[word] = reading
    with open(f"{out_dir}/poem-readings.tsv", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or "\t" not in line:
                continue
            word, reading = line.rstrip("\n").split("\t")
            if len(word) == 1:
                usual[word] = reading
    with open(f"{out_dir}/hanzi.tsv", "w", encoding="utf-8") as f:
        for char in sorted(usual):
            f.write(f"{char}\t{usual[char]}\n")
    kept = 0
    with open(f"{out_dir}/phrases.tsv", "w", encoding="utf-8") as f:
        for word in sorted(words):
            syllables = words[word][0].split()
            if len(word) < 2 or len(syllables) != len(word) or any(c not in usual for c in word):
                continue
            syllables = citation_tones(word, syllables, usual, readings)
            if syllables != [usual[c] for c in word]:
                f.write(f"{word}\t{' '.join(syllables)}\n")
                kept += 1
    print(f"{out_dir}: {len(usual)} characters, {kept} words", file=sys.stderr)


if __name__ == "__main__":
    main()
