/*
 * Composes the music loops as patterns written out in text and hands them out by key as render
 * functions. Each loop function follows one path: it builds an Arrangement from a tempo and bar
 * count, adds a part with its instrument, level, pan and sends, fills that part from grids, and
 * finally passes a Mix to render(). Bars count from zero and ranges exclude their end. A grid cell
 * is a sixteenth note, and the chord list needs one entry per bar of the loop.
 */
#include "audio/music_tracks.h"

#include "audio/sequencer.h"
#include "common/hash_random.h"

namespace audio {

namespace {

namespace in = instruments;
// A little under -6 dBFS: Vorbis decoding overshoots the encoded peak by about half a decibel.
constexpr double kMusicPeakDb = -6.5;

// "0": bright arcade pop in C major, 126 BPM. Square lead over I-V-vi-IV, driving eighth bass.
std::vector<float> sunnyArcade() {
    // The second number is the bar count and fixes the loop's length: 16 bars of 4 beats make 64
    // beats, about 30.5 seconds at 126 BPM.
    Arrangement song({126.0, 16});
    const Progression chords{"C", "G", "Am", "F", "C", "G", "Am", "F", "F", "G", "Em", "Am", "F", "G", "C", "G"};

    auto& kick = song.addPart("kick", in::kick(165.0, 50.0, 0.2), 0.5);
    song.drums(kick, 0, 16, "x.....x.x.....x.");
    auto& snare = song.addPart("snare", in::snare(195.0, 0.13), 1.2, 0.05, 0.18);
    song.drums(snare, 0, 7, "....x.......x...");
    // Bar 7 closes the first half with a fill. Digits are tenths of full velocity, so its last
    // four cells, xo6x, play at 1.0, 0.55, 0.6 and 1.0. The snare's ranges must not overlap, or
    // both patterns would sound at once.
    song.drums(snare, 7, 8, "....x.....x.xo6x");
    song.drums(snare, 8, 15, "....x.......x...");
    song.drums(snare, 15, 16, "....x...x.x.x7xx");
    auto& hat = song.addPart("hat", in::closedHat(), 0.9, 0.3);
    song.drums(hat, 0, 16, "x.o.x.o.x.o.x.oo");
    auto& open = song.addPart("open hat", in::openHat(), 1.2, -0.3, 0.1);
    // The grid is two bars long, so the open hat sounds on step 14 of the even bars only. The last
    // argument is the hold in beats, not seconds: 0.12 beat is about 57 ms here.
    song.drums(open, 0, 16, "..............x.................", 0.12);
    auto& crash = song.addPart("crash", in::crash(), 0.6, -0.2, 0.2);
    song.drums(crash, 0, 1, "x...............", 1.0);
    song.drums(crash, 8, 9, "x...............", 1.0);

    auto& bass = song.addPart("bass", in::pluckBass(0.7), 1.1);
    song.bass(bass, chords, 0, 8, "R.R.R.R.R.R.O.R.", 36);
    song.bass(bass, chords, 8, 16, "R..R..R.R.5.O.5.", 36);

    auto& pad = song.addPart("pad", in::pad(1600.0, 0.08, 0.4), 0.25, 0.0, 0.35);
    // A centre of 64 keeps each chord within notes 58 to 69, so C comes out as 60, 64, 67 and
    // neighbouring chords stay close together.
    song.chords(pad, chords, 0, 16, "x---------------", 64);

    auto& arp = song.addPart("arp", in::pluckSynth(0.3), 0.26, 0.45, 0.2, 0.25);
    // Symbols beyond the chord's size climb an octave: over a C triad from 60, 0 to 4 play 60, 64,
    // 67, 72 and 76. The part enters at bar 4 but still reads the chord list by absolute bar.
    song.arpeggio(arp, chords, 4, 16, "0123432101234321", 60, 0.7);

    auto& lead = song.addPart("lead", in::squareLead(0.3, 0.2), 0.38, -0.05, 0.22, 0.22);
    // Lengths are in sixteenths, and the steps before each bar line must add up to whole bars of
    // 16 or melody() throws. These sixteen bars fill the loop exactly.
    song.melody(lead, 0,
                "e5:4 g5:2 e5:2 d5:2 c5:2 d5:4 | d5:2 b4:2 d5:2 g5:4 f5:2 e5:2 d5:2 | "
                "c5:2 e5:2 a5:4 g5:2 e5:2 c5:4 | a4:2 c5:2 f5:4 e5:2 d5:2 c5:2 r:2 | "
                "e5:4 g5:2 e5:2 c6:4 b5:2 g5:2 | b5:4 a5:2 g5:2 d5:4 g5:4 | "
                "a5:2 g5:2 e5:2 c5:2 e5:4 a5:4 | f5:4 e5:2 f5:2 g5:8 | "
                "a5:4 g5:2 f5:2 e5:4 f5:4 | g5:6 d5:2 g5:4 a5:2 b5:2 | "
                "g5:4 e5:2 g5:2 b5:4 a5:2 g5:2 | a5:8 e5:4 r:4 | "
                "f5:2 a5:2 c6:4 a5:2 f5:2 a5:4 | g5:2 b5:2 d6:4 b5:2 g5:2 b5:4 | "
                "c6:4 g5:2 e5:2 g5:2 e5:2 c5:4 | b4:4 d5:4 g5:4 f5:2 d5:2 |");

    Mix mix;
    mix.reverbSize = 0.55;
    mix.delayBeats = 0.75;
    mix.delayFeedback = 0.3;
    return song.render(mix, kMusicPeakDb, content::hashName("music-0"));
}

// "1": chip-electro chase in A minor, 140 BPM. Octave-bouncing square bass, fast chip
// arpeggios, a breakbeat and a 4-bar build back into the loop.
std::vector<float> neonRunner() {
    Arrangement song({140.0, 20});
    const Progression chords{"Am", "F", "C", "G", "Am", "F", "C", "G", "F", "G",
                             "Em", "Am", "F", "G", "E", "E", "Am", "F", "G", "E"};

    auto& kick = song.addPart("kick", in::kick(180.0, 55.0, 0.16), 0.7);
    song.drums(kick, 0, 16, "x.........x.....x.x.......x.....");
    song.drums(kick, 16, 18, "x...............");
    // Over bars 18 and 19 the kicks close up from every 8 steps to every 4, then every 2, and end
    // on two adjacent sixteenths.
    song.drums(kick, 18, 20, "x.......x.......x...x...x.x.x.xx");
    auto& snare = song.addPart("snare", in::snare(220.0, 0.1), 1.2, -0.05, 0.15);
    song.drums(snare, 0, 16, "....x.......x...");
    song.drums(snare, 16, 18, "............x...");
    // The roll swells along with the kick: eighths rising from 0.2 to 0.6 in the first bar, then
    // sixteenths in the second, where full hits alternate with steps growing from 0.6 to 0.9.
    song.drums(snare, 18, 20, "2.3.3.4.4.5.5.6.6x6x7x7x8x8x9xxx");
    auto& hat = song.addPart("hat", in::closedHat(), 0.67, 0.35);
    song.drums(hat, 0, 16, "xoxoxoxoxoxoxoxo");
    song.drums(hat, 16, 20, "x.o.x.o.x.o.x.o.");
    auto& crash = song.addPart("crash", in::crash(), 0.4, 0.2, 0.2);
    for (int bar : {0, 4, 8, 12, 16}) song.drums(crash, bar, bar + 1, "x...............", 1.0);

    auto& bass = song.addPart("bass", in::pulseBass(0.5), 0.33);
    song.bass(bass, chords, 0, 16, "R.O.R.O.R.O.R.O.", 33);
    song.bass(bass, chords, 16, 18, "R---------------", 33);
    song.bass(bass, chords, 18, 20, "RORORORORORORORO", 33);

    auto& arp = song.addPart("chip arp", in::chip(0.125, 0.06), 0.16, -0.35, 0.15, 0.2);
    // Groups of three run across 16 steps, so the lowest note keeps shifting against the beat. The
    // last cell is a spare 0, after which the next bar starts on 0 again.
    song.arpeggio(arp, chords, 0, 20, "0120120120120120", 69, 0.9);

    auto& pad = song.addPart("pad", in::pad(2400.0, 0.02, 0.3), 0.2, 0.1, 0.3);
    song.chords(pad, chords, 0, 20, "x-------x-------", 60);

    auto& lead = song.addPart("lead", in::squareLead(0.5, 0.3), 0.36, 0.0, 0.2, 0.18);
    song.melody(lead, 0,
                "a4:2 c5:2 e5:2 a5:4 g5:2 e5:2 c5:2 | f5:3 e5:3 c5:2 a4:4 c5:4 | "
                "e5:2 g5:2 c6:4 b5:2 g5:2 e5:4 | d5:3 e5:3 g5:2 b5:6 r:2 | "
                "a5:2 g5:2 e5:2 a5:4 b5:2 c6:4 | a5:3 g5:3 f5:2 c5:4 f5:4 | "
                "g5:2 e5:2 c5:2 e5:2 g5:2 c6:2 e6:4 | d6:4 b5:4 g5:4 r:4 | "
                "c6:6 a5:2 f5:4 a5:4 | b5:6 g5:2 d5:4 b5:4 | "
                "b5:4 g5:2 e5:2 g5:4 b5:4 | c6:8 a5:4 e5:4 | "
                "f5:2 a5:2 c6:2 f6:2 e6:2 c6:2 a5:4 | g5:2 b5:2 d6:2 g6:2 f6:2 d6:2 b5:4 | "
                "g#5:4 b5:4 e6:4 d6:2 b5:2 | g#5:8 e5:4 r:4 | "
                "e5:16 | f5:16 | g5:8 d5:8 | e6:2 d6:2 c6:2 b5:2 a5:2 g#5:2 f5:2 e5:2 |");

    Mix mix;
    mix.reverbSize = 0.45;
    mix.delayBeats = 0.5;
    mix.delayFeedback = 0.25;
    mix.drive = 1.6;
    return song.render(mix, kMusicPeakDb, content::hashName("music-1"));
}

// "2": swung funk in D dorian, 105 BPM. Plucked slap-style bass, muted guitar scratches,
// electric piano stabs and a brassy saw lead.
std::vector<float> funkyShuffle() {
    // The third number is the swing: odd sixteenths start 0.35 of a step late, which is 0.0875
    // beat or 50 ms at this tempo. Even steps stay put.
    Arrangement song({105.0, 16, 0.35});
    const Progression chords{"Dm7", "G7", "Dm7", "G7", "Bbmaj7", "Am7", "Gm7", "A7",
                             "Dm7", "G7", "Dm7", "G7", "Bbmaj7", "C7",  "Dm7", "A7"};

    auto& kick = song.addPart("kick", in::kick(150.0, 47.0, 0.24), 0.45);
    song.drums(kick, 0, 16, "x..x..x...x..x..");
    auto& snare = song.addPart("snare", in::snare(185.0, 0.15), 1.25, 0.05, 0.2);
    // The 3s are quiet hits at 0.3 on steps 7, 9 and 15, all odd, so swing delays them while the
    // main hits on 4 and 12 stay on the beat.
    song.drums(snare, 0, 16, "....x..3.3..x..3");
    auto& hat = song.addPart("hat", in::closedHat(), 0.72, 0.3);
    song.drums(hat, 0, 16, "xoxoxoxoxoxoxoxo");
    auto& open = song.addPart("open hat", in::openHat(), 0.7, 0.3, 0.1);
    song.drums(open, 0, 16, "..............x.", 0.15);
    auto& shaker = song.addPart("shaker", in::shaker(), 0.54, -0.4);
    song.drums(shaker, 0, 16, "..x...x...x...x.");

    auto& bass = song.addPart("bass", in::pluckBass(1.0), 1.15);
    song.bass(bass, chords, 0, 4, "R--R..O.R..5.7.O", 38);
    song.bass(bass, chords, 4, 8, "R..R.O..R.5..O.5", 38);
    song.bass(bass, chords, 8, 12, "R--R..O.R..5.7.O", 38);
    song.bass(bass, chords, 12, 16, "R..R.O..R.5..O.5", 38);

    auto& guitar = song.addPart("guitar", in::guitar(true), 0.95, 0.45, 0.1);
    // The strum of 0.02 beat staggers each chord's notes from low to high. The hits all sit on
    // even steps, which swing does not move, so that spacing holds.
    song.chords(guitar, chords, 0, 16, "..x.o.x...x.o.x.", 62, 0.02);
    auto& piano = song.addPart("piano", in::electricPiano(), 0.32, -0.35, 0.3);
    song.chords(piano, chords, 0, 16, "x--.....x-......", 60);

    auto& lead = song.addPart("lead", in::sawLead(0.8), 0.46, -0.05, 0.2, 0.15);
    song.melody(lead, 0,
                "d5:2 f5:2 r:1 g5:1 a5:4 c6:2 a5:2 g5:2 | f5:2 g5:6 r:4 b4:2 d5:2 | "
                "d5:2 f5:2 r:1 g5:1 a5:2 c6:2 d6:2 c6:2 a5:2 | b5:4 a5:2 g5:2 f5:4 d5:4 | "
                "d5:2 f5:2 a5:4 bb5:2 a5:2 f5:4 | e5:2 g5:2 c6:4 b5:2 a5:2 e5:4 | "
                "d5:2 f5:2 bb5:4 a5:2 g5:2 f5:4 | e5:2 g5:2 c#6:4 e6:4 r:4 | "
                "a5:4 r:2 a5:1 c6:1 d6:4 c6:2 a5:2 | b5:2 a5:2 g5:4 f5:2 d5:2 b4:4 | "
                "d5:2 f5:2 a5:2 d6:2 f6:4 e6:2 d6:2 | c6:2 b5:2 g5:4 f5:8 | "
                "f5:2 bb5:2 d6:4 c6:2 bb5:2 a5:4 | g5:2 bb5:2 e6:4 d6:2 c6:2 bb5:4 | "
                "a5:4 f5:2 d5:2 f5:2 a5:2 d6:4 | c#6:4 a5:2 g5:2 e5:4 c#5:4 |");

    Mix mix;
    mix.reverbSize = 0.5;
    mix.reverbDamping = 0.6;
    mix.delayBeats = 0.75;
    mix.delayFeedback = 0.2;
    return song.render(mix, kMusicPeakDb, content::hashName("music-2"));
}

// "10": disco, 120 BPM in A minor. Four-on-the-floor, octave bass, string stabs, a pumping
// neon arpeggio and, in the second half, a saw hook with glitter bells.
std::vector<float> disco() {
    Arrangement song({120.0, 16});
    const Progression chords{"Am7", "Dm7", "G7", "Cmaj7", "Fmaj7", "Dm7", "E7sus4", "E7",
                             "Am7", "Dm7", "G7", "Cmaj7", "Fmaj7", "Dm7", "E7sus4", "E7"};

    auto& kick = song.addPart("kick", in::kick(150.0, 45.0, 0.25), 0.57);
    song.drums(kick, 0, 16, "x...x...x...x...");
    auto& clap = song.addPart("clap", in::clap(), 1.3, 0.0, 0.25);
    song.drums(clap, 0, 16, "....x.......x...");
    auto& hat = song.addPart("hat", in::closedHat(), 0.78, 0.35);
    // The closed hat leaves steps 2, 6, 10 and 14 empty, exactly the steps the open hat plays
    // below.
    song.drums(hat, 0, 16, "xo.oxo.oxo.oxo.o");
    auto& open = song.addPart("open hat", in::openHat(), 0.6, -0.25, 0.1);
    song.drums(open, 0, 16, "..x...x...x...x.", 0.2);
    auto& shaker = song.addPart("tambourine", in::shaker(), 0.45, 0.5);
    song.drums(shaker, 0, 16, "o.x.o.x.o.x.o.x.");
    auto& crash = song.addPart("crash", in::crash(), 0.6, 0.25, 0.2);
    song.drums(crash, 0, 1, "x...............", 1.0);
    song.drums(crash, 8, 9, "x...............", 1.0);

    auto& bass = song.addPart("bass", in::pluckBass(0.9), 1.1);
    song.bass(bass, chords, 0, 16, "R.O.R.O.R.O.R.OO", 33);

    auto& stabs = song.addPart("string stabs", in::strings(0.008, 0.12), 0.6, -0.3, 0.3);
    song.chords(stabs, chords, 0, 8, "..x...x...x..x-.", 67);
    auto& strings = song.addPart("strings", in::strings(0.25, 0.5), 0.4, -0.3, 0.4);
    song.chords(strings, chords, 8, 16, "x-------x-------", 67);

    auto& pad = song.addPart("pad", in::pad(1800.0, 0.02, 0.2), 0.22, 0.2, 0.2);
    // Ducking is not an addPart() argument, so it is set on the returned part before render(). A
    // value of 0.65 pulls the pad down to 0.35 of its level just after each beat, in time with the
    // kick.
    pad.duck = 0.65;
    song.chords(pad, chords, 0, 16, "x---------------", 57);

    auto& arp = song.addPart("neon arp", in::pluckSynth(0.6), 0.24, 0.45, 0.15, 0.3);
    arp.duck = 0.5;
    // The chords here all have four tones, so 0123 stays within one octave: Am7 from 69 gives 69,
    // 72, 76 and 79.
    song.arpeggio(arp, chords, 0, 16, "0123012301230123", 69, 0.6);

    auto& glitter = song.addPart("glitter", in::bell(), 0.16, -0.5, 0.5, 0.3);
    song.arpeggio(glitter, chords, 0, 16, "3.......2.......", 81, 1.0);

    auto& lead = song.addPart("lead", in::sawLead(1.0), 0.64, 0.0, 0.25, 0.2);
    // The hook starts at bar 8 and its eight bars end exactly at bar 16; one more would make
    // melody() throw.
    song.melody(lead, 8,
                "e5:2 g5:2 a5:2 c6:4 a5:2 g5:2 e5:2 | f5:2 a5:2 c6:4 d6:2 c6:2 a5:4 | "
                "b5:2 d6:2 f6:4 d6:2 b5:2 g5:4 | e6:6 d6:2 c6:4 b5:4 | "
                "a5:2 c6:2 e6:4 c6:2 a5:2 f5:4 | d6:4 c6:2 a5:2 f5:4 a5:4 | "
                "a5:4 b5:4 d6:4 e6:4 | g#5:6 b5:2 d6:4 e6:4 |");

    Mix mix;
    mix.reverbSize = 0.6;
    mix.delayBeats = 0.75;
    mix.delayFeedback = 0.35;
    mix.drive = 1.7;
    return song.render(mix, kMusicPeakDb, content::hashName("music-10"));
}

// "11": slow motion, 63 BPM in D minor. Low dark pads, a sub bass, a heartbeat, slow glassy
// bells in a large room and breaths of air.
std::vector<float> slowMotion() {
    Arrangement song({63.0, 8});
    const Progression chords{"Dm9", "Bbmaj7", "Gm7", "A7sus4", "Dm9", "Fmaj7", "Gm7", "A7"};

    auto& heart = song.addPart("heartbeat", in::kick(75.0, 38.0, 0.3), 0.48, 0.0, 0.15);
    song.drums(heart, 0, 8, "x6.......x6.....");

    auto& sub = song.addPart("sub", in::subBass(), 0.43);
    song.bass(sub, chords, 0, 8, "R---------------", 33);

    auto& pad = song.addPart("pad", in::pad(900.0, 1.2, 2.5), 0.39, -0.15, 0.6);
    // Around 52 the ninth of Dm9 folds down among the other tones, giving the close cluster 48,
    // 50, 52, 53, 57.
    song.chords(pad, chords, 0, 8, "x---------------", 52);
    auto& high = song.addPart("high strings", in::strings(1.5, 2.5), 0.24, 0.35, 0.7);
    song.chords(high, chords, 0, 8, "x---------------", 62);

    auto& air = song.addPart("air", in::noiseSwell(250.0, 1400.0), 0.34, 0.3, 0.5);
    // A hold of 8.0 beats makes each swell last two bars, so starting one every second bar lets
    // them follow on without a gap.
    for (int bar = 0; bar < 8; bar += 2) song.drums(air, bar, bar + 1, "x...............", 8.0);

    auto& bells = song.addPart("bells", in::bell(), 0.55, 0.1, 0.75, 0.35);
    song.melody(bells, 0,
                "a4:8 e5:4 d5:4 | f5:8 d5:4 a4:4 | bb4:6 d5:2 f5:8 | e5:8 d5:8 | "
                "a4:4 d5:4 e5:4 f5:4 | e5:8 c5:4 a4:4 | d5:6 bb4:2 g4:8 | c#5:8 e5:4 r:4 |",
                0.7f);

    Mix mix;
    mix.reverbSize = 0.92;
    mix.reverbDamping = 0.65;
    mix.reverbLevel = 1.3;
    mix.delayBeats = 1.5;
    mix.delayFeedback = 0.4;
    mix.masterLowPassHz = 5000.0;
    mix.drive = 1.2;
    return song.render(mix, kMusicPeakDb, content::hashName("music-11"));
}

}  // namespace

const std::vector<MusicTrack>& musicTracks() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The list stores functions, and nothing is synthesised until a track's render is
    // called. The key becomes the file name, so it must stay unique.
    static const std::vector<MusicTrack> tracks{
        {"0", sunnyArcade}, {"1", neonRunner}, {"2", funkyShuffle}, {"10", disco}, {"11", slowMotion},
    };
    return tracks;
}

}  // namespace audio
