#!/usr/bin/env bash
# Synthesises the game's sound effects and background music with sox and writes them to
# assets/Audio/. Effects are short mono WAVs brought to one loudness; music is OGG Vorbis.
# Needs the Debian packages sox and vorbis-tools. Usage: tools/sounds/make-sounds.sh [OUTDIR]
set -euo pipefail
out=$(realpath "${1:-$(dirname "$0")/../../assets/Audio}")
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
R=(-r 44100 -b 16 -c 1)

# Every effect is brought to the same RMS level (with a peak ceiling), so none stands out.
level() { # level IN OUT
  local rms peak gain
  rms=$(sox "$1" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}')
  peak=$(sox "$1" -n stats 2>&1 | awk '/^Pk lev dB/ {print $4}')
  gain=$(awk -v r="$rms" -v p="$peak" 'BEGIN {g = -22 - r; if (p + g > -3) g = -3 - p; printf "%.2f", g}')
  sox "$1" "${R[@]}" "$2" gain "$gain"
}

# A plucked, softened note with an exponential-looking decay.
note() { # note OUT NOTE SECONDS
  sox -n "${R[@]}" "$1" synth "$3" pluck "$2" lowpass 3500 fade q 0.004 "$3" "$(awk -v s="$3" 'BEGIN {print s*0.8}')"
}

# Taps and letters: short, rounded clicks.
sox -n "${R[@]}" raw.wav synth 0.06 sine 880 sine 1320 remix - lowpass 2500 fade q 0.002 0.06 0.05
level raw.wav "$out/tap.wav"
sox -n "${R[@]}" raw.wav synth 0.12 sine 660:440 lowpass 2000 fade q 0.004 0.12 0.09
level raw.wav "$out/back.wav"
sox -n "${R[@]}" raw.wav synth 0.05 triangle 1046 lowpass 2200 fade q 0.002 0.05 0.04
level raw.wav "$out/letter-in.wav"
sox -n "${R[@]}" raw.wav synth 0.07 triangle 784:587 lowpass 2000 fade q 0.002 0.07 0.055
level raw.wav "$out/letter-out.wav"

# Popups: a gentle sweep up on opening and down on closing.
sox -n "${R[@]}" raw.wav synth 0.16 sine 440:880 lowpass 2500 fade q 0.01 0.16 0.1
level raw.wav "$out/popup-open.wav"
sox -n "${R[@]}" raw.wav synth 0.16 sine 880:440 lowpass 2500 fade q 0.01 0.16 0.1
level raw.wav "$out/popup-close.wav"

# Good word: a three-note arpeggio, one step higher for each word in a row.
arpeggio() { # arpeggio OUT SECONDS STEP NOTE...
  local o=$1 len=$2 step=$3; shift 3
  local parts=() i=0
  for n in "$@"; do
    note "n$i.wav" "$n" "$len"
    sox "n$i.wav" "p$i.wav" pad "$(awk -v i=$i -v s="$step" 'BEGIN {print i*s}')"
    parts+=("p$i.wav"); i=$((i + 1))
  done
  if [ ${#parts[@]} -eq 1 ]; then cp "${parts[0]}" mix.wav; else sox -m "${parts[@]}" mix.wav; fi
  sox mix.wav "$o" reverb 30 50 60
  rm -f n*.wav p*.wav mix.wav
}
good=(C5:E5:G5 D5:F5:A5 E5:G5:B5 G5:B5:D6)
for i in 1 2 3 4; do
  IFS=: read -r -a notes <<< "${good[$((i - 1))]}"
  arpeggio raw.wav 0.6 0.07 "${notes[@]}"
  level raw.wav "$out/good-word-$i.wav"
done

# Wrong word: two soft low notes falling, no buzz.
sox -n "${R[@]}" a.wav synth 0.14 triangle E4 lowpass 1200 fade q 0.005 0.14 0.06
sox -n "${R[@]}" b.wav synth 0.26 triangle C4 lowpass 1200 fade q 0.005 0.26 0.2
sox a.wav b.wav raw.wav
level raw.wav "$out/wrong-word.wav"

# Coin: a small bright bell.
sox -n "${R[@]}" raw.wav synth 0.18 sine 1976 sine 2960 remix - fade q 0.002 0.18 0.16
level raw.wav "$out/coin.wav"

# Shuffle: a filtered swish of noise.
sox -n "${R[@]}" raw.wav synth 0.32 pinknoise bandpass 2500 1500 tremolo 22 60 fade q 0.04 0.32 0.2
level raw.wav "$out/shuffle.wav"

# Hints: a pop for removing a letter, a bell for revealing a letter, a sparkle for a word.
sox -n "${R[@]}" raw.wav synth 0.1 sine 1200:300 lowpass 2500 fade q 0.002 0.1 0.08
level raw.wav "$out/hint-remove-letter.wav"
arpeggio raw.wav 0.5 0.08 A5 E6
level raw.wav "$out/hint-reveal-letter.wav"
arpeggio raw.wav 0.45 0.05 C6 E6 G6 C7
level raw.wav "$out/hint-reveal-word.wav"

# Level completed: a rising arpeggio that rings out.
arpeggio raw.wav 1.2 0.12 C5 E5 G5 C6 E6
level raw.wav "$out/level-completed.wav"

# Music: slow pad chords with a sparse plucked melody, in a loop that ends where it began.
pad_chord() { # pad_chord OUT SECONDS NOTE...
  local o=$1 len=$2; shift 2
  local voices=()
  for n in "$@"; do voices+=(sine "$n"); done
  sox -n -r 44100 -b 16 -c ${#@} x.wav synth "$len" "${voices[@]}"
  sox x.wav -c 1 "$o" remix - tremolo 0.2 20 lowpass 1800 fade h 1.2 "$len" 1.2
  rm -f x.wav
}
track() { # track OUT SECONDS_PER_CHORD CHORDS MELODY
  local o=$1 len=$2 chords=$3 melody=$4 i=0 parts=()
  for c in $chords; do
    IFS=: read -r -a ns <<< "$c"
    pad_chord "c$i.wav" "$(awk -v l="$len" 'BEGIN {print l+1.2}')" "${ns[@]}"
    parts+=("c$i.wav"); i=$((i + 1))
  done
  # Each chord starts as the previous one fades, so the pad never drops out.
  local k=0 placed=()
  for c in "${parts[@]}"; do
    sox "$c" "s$k.wav" pad "$(awk -v l="$len" -v k=$k 'BEGIN {print k*l}')"
    placed+=("s$k.wav"); k=$((k + 1))
  done
  sox -m "${placed[@]}" pads.wav
  local m=0 mparts=()
  for step in $melody; do
    IFS=@ read -r n at <<< "$step"
    note "m$m.wav" "$n" 1.6
    sox "m$m.wav" "q$m.wav" pad "$at" gain -9
    mparts+=("q$m.wav"); m=$((m + 1))
  done
  sox -m pads.wav "${mparts[@]}" mixed.wav
  sox mixed.wav -c 2 music.wav gain -n -8 reverb 60 50 80 norm -9 fade t 0.5 "$(soxi -D mixed.wav)" 2
  oggenc -Q -q 3 -o "$o" music.wav
  rm -f c*.wav s*.wav m*.wav q*.wav pads.wav mixed.wav music.wav
}
track "$out/music-1.ogg" 4 \
  "C3:G3:E4 A2:E3:C4 F2:C3:A3 G2:D3:B3 C3:G3:E4 A2:E3:C4 F2:C3:A3 G2:D3:B3 C3:G3:E4 E2:B2:G3 F2:C3:A3 G2:D3:B3 A2:E3:C4 F2:C3:A3 G2:D3:B3 C3:G3:E4" \
  "E5@0.5 G5@2 C6@3.5 A5@4.5 E5@6 C5@8.5 A4@10 F5@12.5 E5@14 D5@15 G5@16.5 E5@18.5 C6@20 A5@22.5 G5@24 B4@26 D5@28.5 B4@30 G5@32.5 E5@34 C5@36 B4@38 E5@40.5 G5@42 A5@44.5 C6@46 F5@48.5 A5@50 G5@52.5 D5@54 E5@57 C5@59"
track "$out/music-2.ogg" 5 \
  "A2:E3:C4 F2:C3:A3 C3:G3:E4 G2:D3:B3 A2:E3:C4 D3:A3:F4 E2:B2:G3 A2:E3:C4 F2:C3:A3 C3:G3:E4 G2:D3:B3 A2:E3:C4" \
  "C5@1 E5@3 A5@5.5 G5@8 E5@10.5 C5@13 D5@15.5 B4@18 E5@21 A5@23 F5@25.5 D5@28 E5@31 G5@33 C6@35.5 B5@38 A5@41 E5@43.5 G5@46 D5@48.5 E5@51 C5@53.5 A4@56"
ls -l "$out"
