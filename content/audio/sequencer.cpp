/*
 * Turns text patterns into a seamless stereo loop in two stages. First melody(), drums(), bass(),
 * chords() and arpeggio() parse their grids and append hits to a Part, with times in beats and
 * pitches as MIDI numbers; malformed patterns throw here, before synthesis starts. Then render()
 * has renderPart() play each part's hits into a loop-long mono buffer and sums these into the
 * stereo mix and two send buses, which feed the echo and the reverb ahead of the master stage.
 * Whatever rings past the loop's end wraps to its start.
 */
#include "audio/sequencer.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "audio/reverb.h"

namespace audio {

namespace {

constexpr int kStepsPerBar = 16;
constexpr double kBeatsPerStep = 0.25;
constexpr int kBeatsPerBar = 4;

int pitchClassOf(char letter) {
    switch (letter) {
        case 'c': case 'C': return 0;
        case 'd': case 'D': return 2;
        case 'e': case 'E': return 4;
        case 'f': case 'F': return 5;
        case 'g': case 'G': return 7;
        case 'a': case 'A': return 9;
        case 'b': case 'B': return 11;
        default: return -1;
    }
}

// The voicing of a chord: every chord tone once, each at the nearest octave to `centre`.
std::vector<int> voiceAround(const Chord& chord, int centre) {
    std::vector<int> notes;
    for (int interval : chord.intervals) {
        int pc = (chord.root + interval) % 12;
        // The lowest allowed note is centre - 6, and the distance up from it is taken modulo 12.
        // The extra + 12 is needed because % keeps the sign of a negative value. With centre 64
        // and G (7), (7 - 58) % 12 is -3, which becomes 9, so the note is 67.
        int note = centre - 6 + ((pc - (centre - 6)) % 12 + 12) % 12;
        notes.push_back(note);
    }
    std::sort(notes.begin(), notes.end());
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
    return notes;
}

// Chord tones stacked upward from the first one at or above `lowest`.
std::vector<int> voiceFrom(const Chord& chord, int lowest) {
    std::vector<int> notes;
    for (int interval : chord.intervals) {
        int pc = (chord.root + interval) % 12;
        notes.push_back(lowest + ((pc - lowest) % 12 + 12) % 12);
    }
    // Arpeggio symbols index this list, so 0 must be the lowest note.
    std::sort(notes.begin(), notes.end());
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
    return notes;
}

// Runs a stateful process over the loop twice and keeps the second pass, so the state the loop
// ends with is the state it starts with: echoes and filters flow across the loop point.
template <typename Step>
void runCircular(size_t length, Step step) {
    // The step must hold its filters and delay lines by reference, so that the second pass starts
    // from the state the first one left. It may add to the mix only when its second argument is
    // true, or the sound would count twice.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < length; ++i) step(i, pass == 1);
}

// Digits are tenths, so '6' gives 0.6. Zero is a rest to drums() but an error to chords().
float velocityOf(char c) {
    if (c == 'x' || c == 'X') return 1.0f;
    if (c == 'o') return 0.55f;
    if (c >= '1' && c <= '9') return static_cast<float>(c - '0') / 10.0f;
    return 0.0f;
}

std::string stripSpaces(std::string_view grid) {
    std::string out;
    for (char c : grid)
        if (c != ' ' && c != '|') out.push_back(c);
    return out;
}

}  // namespace

// Takes a letter, an optional # or b and a single octave digit. For example, a4 gives 12 * 5 + 9 =
// 69 and c4 gives 60.
int parseNote(std::string_view name) {
    if (name.size() < 2) throw std::invalid_argument("bad note name: " + std::string(name));
    int pc = pitchClassOf(name[0]);
    if (pc < 0) throw std::invalid_argument("bad note name: " + std::string(name));
    size_t at = 1;
    // In bb5 the first b is the letter and the second the flat, giving 82. An accidental may cross
    // the octave: b#4 becomes 72, the same as c5.
    if (name[at] == '#') pc += 1, ++at;
    else if (name[at] == 'b' && at + 1 < name.size()) pc -= 1, ++at;
    if (at >= name.size() || name[at] < '0' || name[at] > '9' || at + 1 != name.size())
        throw std::invalid_argument("bad note name: " + std::string(name));
    int octave = name[at] - '0';
    return 12 * (octave + 1) + pc;
}

Chord parseChord(std::string_view symbol) {
    if (symbol.empty()) throw std::invalid_argument("empty chord symbol");
    int root = pitchClassOf(symbol[0]);
    if (root < 0) throw std::invalid_argument("bad chord symbol: " + std::string(symbol));
    size_t at = 1;
    // A flat adds 11 instead of subtracting 1, so the root never goes negative. The % 12 at the
    // return folds it back: Bb is 11 + 11 = 22, then 10.
    if (at < symbol.size() && symbol[at] == '#') root += 1, ++at;
    else if (at < symbol.size() && symbol[at] == 'b') root += 11, ++at;
    static const std::map<std::string, std::vector<int>, std::less<>> qualities{
        {"", {0, 4, 7}},          {"m", {0, 3, 7}},          {"7", {0, 4, 7, 10}},     {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},    {"m9", {0, 3, 7, 10, 14}}, {"9", {0, 4, 7, 10, 14}}, {"maj9", {0, 4, 7, 11, 14}},
        {"sus2", {0, 2, 7}},      {"sus4", {0, 5, 7}},       {"7sus4", {0, 5, 7, 10}}, {"add9", {0, 4, 7, 14}},
        {"madd9", {0, 3, 7, 14}}, {"dim", {0, 3, 6}},        {"6", {0, 4, 7, 9}},      {"m6", {0, 3, 7, 9}},
    };
    auto quality = qualities.find(symbol.substr(at));
    if (quality == qualities.end()) throw std::invalid_argument("bad chord symbol: " + std::string(symbol));
    return {root % 12, quality->second};
}

Arrangement::Arrangement(Tempo tempo) : tempo_(tempo) {}

// Returns the stored part, so hits and settings added through the reference reach render().
Part& Arrangement::addPart(std::string name, Instrument instrument, double gain, double pan, double reverbSend,
                           double delaySend) {
    Part part;
    part.name = std::move(name);
    part.instrument = std::move(instrument);
    part.gain = gain;
    part.pan = pan;
    part.reverbSend = reverbSend;
    part.delaySend = delaySend;
    parts_.push_back(std::move(part));
    return parts_.back();
}

void Arrangement::melody(Part& part, int bar, std::string_view notes, float velocity) const {
    int step = bar * kStepsPerBar;
    size_t at = 0;
    while (at < notes.size()) {
        while (at < notes.size() && notes[at] == ' ') ++at;
        if (at >= notes.size()) break;
        size_t end = notes.find(' ', at);
        if (end == std::string_view::npos) end = notes.size();
        std::string_view token = notes.substr(at, end - at);
        at = end;
        if (token == "|") {
            // A bar line takes no time. It only checks that the lengths so far fill whole bars, so
            // a miscounted bar fails at its own line instead of shifting the rest of the melody.
            if (step % kStepsPerBar != 0)
                throw std::logic_error(part.name + ": bar line off the bar at step " + std::to_string(step));
            continue;
        }
        size_t colon = token.find(':');
        if (colon == std::string_view::npos) throw std::invalid_argument(part.name + ": note without length: " + std::string(token));
        int length = std::stoi(std::string(token.substr(colon + 1)));
        std::string_view pitch = token.substr(0, colon);
        if (pitch != "r")
            part.hits.push_back({step * kBeatsPerStep, length * kBeatsPerStep * 0.92, static_cast<double>(parseNote(pitch)), velocity});
        step += length;
    }
    // A melody may stop short and leave silence, or end exactly on the last step.
    if (step > tempo_.bars * kStepsPerBar) throw std::logic_error(part.name + ": melody runs past the end of the loop");
}

void Arrangement::drums(Part& part, int from, int to, std::string_view grid, double hold) const {
    std::string cells = stripSpaces(grid);
    if (cells.empty() || cells.size() % kStepsPerBar != 0)
        throw std::logic_error(part.name + ": drum grid must cover whole bars");
    const int gridBars = static_cast<int>(cells.size()) / kStepsPerBar;
    // The grid repeats from the first bar in jumps of its own length. The step test below cuts a
    // last copy that runs past the range, as when a two-bar grid covers three bars.
    for (int bar = from; bar < to; bar += gridBars)
        for (size_t s = 0; s < cells.size(); ++s) {
            float v = velocityOf(cells[s]);
            int step = bar * kStepsPerBar + static_cast<int>(s);
            if (v > 0.0f && step < to * kStepsPerBar) part.hits.push_back({step * kBeatsPerStep, hold, 60.0, v});
        }
}

// The progression must cover the entire loop even when a part plays only some of it, because
// chordAt() looks up bars counted from the loop's start.
std::vector<std::vector<Chord>> Arrangement::parseProgression(const Progression& chords) const {
    if (static_cast<int>(chords.size()) != tempo_.bars)
        throw std::logic_error("progression has " + std::to_string(chords.size()) + " bars, loop has " +
                               std::to_string(tempo_.bars));
    std::vector<std::vector<Chord>> bars;
    for (const auto& bar : chords) {
        std::vector<Chord> inBar;
        size_t at = 0;
        while (at < bar.size()) {
            size_t end = bar.find(' ', at);
            if (end == std::string::npos) end = bar.size();
            if (end > at) inBar.push_back(parseChord(std::string_view(bar).substr(at, end - at)));
            at = end + 1;
        }
        if (inBar.empty() || inBar.size() > 2) throw std::logic_error("a bar holds one or two chords: " + bar);
        bars.push_back(std::move(inBar));
    }
    return bars;
}

const Chord& Arrangement::chordAt(const std::vector<std::vector<Chord>>& bars, double beat) const {
    int bar = std::clamp(static_cast<int>(beat / kBeatsPerBar), 0, tempo_.bars - 1);
    const auto& inBar = bars[static_cast<size_t>(bar)];
    double within = beat - bar * kBeatsPerBar;
    // With two chords in a bar, the second takes over halfway: beat 6.5 is bar 1, 2.5 beats in, so
    // it gets the second chord.
    return inBar.size() == 2 && within >= kBeatsPerBar / 2.0 ? inBar[1] : inBar[0];
}

namespace {

// Walks a per-sixteenth grid over bars [from, to), calling emit(step, lengthInSteps, symbol)
// for every symbol other than '.', '-' and ' ', with '-' extending the previous symbol.
template <typename Emit>
void walkGrid(const std::string& cells, int from, int to, Emit emit) {
    const int gridSteps = static_cast<int>(cells.size());
    const int first = from * kStepsPerBar, last = to * kStepsPerBar;
    for (int step = first; step < last; ++step) {
        char c = cells[static_cast<size_t>((step - first) % gridSteps)];
        if (c == '.' || c == '-') continue;
        // Counts the dashes that follow, wrapping into the next repeat of the grid but stopping at
        // the range's end, so "x---" gives 4. The outer loop then skips those same dashes.
        int length = 1;
        while (step + length < last && cells[static_cast<size_t>((step + length - first) % gridSteps)] == '-') ++length;
        emit(step, length, c);
    }
}

}  // namespace

void Arrangement::bass(Part& part, const Progression& chords, int from, int to, std::string_view grid,
                       int lowestMidi) const {
    auto bars = parseProgression(chords);
    std::string cells = stripSpaces(grid);
    walkGrid(cells, from, to, [&](int step, int length, char symbol) {
        double beat = step * kBeatsPerStep;
        const Chord& chord = chordAt(bars, beat);
        // Places the root within the 12 notes from lowestMidi up: with 36, C gives 36 and A (9)
        // gives 45.
        int root = lowestMidi + ((chord.root - lowestMidi) % 12 + 12) % 12;
        auto has = [&](int interval) {
            return std::find(chord.intervals.begin(), chord.intervals.end(), interval) != chord.intervals.end();
        };
        int offset = 0;
        switch (symbol) {
            case 'R': offset = 0; break;
            case 'O': offset = 12; break;
            // The degree follows the chord: its minor or major third, or else the fourth or second
            // that a sus chord has instead.
            case '3': offset = has(3) ? 3 : has(4) ? 4 : has(5) ? 5 : 2; break;
            case '5': offset = has(6) ? 6 : 7; break;
            case '7': offset = has(10) ? 10 : has(11) ? 11 : 12; break;
            default: throw std::invalid_argument(part.name + ": bad bass symbol " + std::string(1, symbol));
        }
        // Notes sound for 0.85 of their written length, which leaves a gap between repeated ones.
        part.hits.push_back({beat, length * kBeatsPerStep * 0.85, static_cast<double>(root + offset), 0.9f});
    });
}

void Arrangement::chords(Part& part, const Progression& chords, int from, int to, std::string_view grid,
                         int centreMidi, double strum) const {
    auto bars = parseProgression(chords);
    std::string cells = stripSpaces(grid);
    walkGrid(cells, from, to, [&](int step, int length, char symbol) {
        float v = velocityOf(symbol);
        if (v <= 0.0f) throw std::invalid_argument(part.name + ": bad chord symbol in grid");
        double beat = step * kBeatsPerStep;
        auto notes = voiceAround(chordAt(bars, beat), centreMidi);
        for (size_t k = 0; k < notes.size(); ++k)
            part.hits.push_back({beat + strum * static_cast<double>(k), length * kBeatsPerStep * 0.95,
                                 static_cast<double>(notes[k]), v * 0.8f});
    });
}

void Arrangement::arpeggio(Part& part, const Progression& chords, int from, int to, std::string_view grid,
                           int lowestMidi, double gate) const {
    auto bars = parseProgression(chords);
    std::string cells = stripSpaces(grid);
    walkGrid(cells, from, to, [&](int step, int length, char symbol) {
        if (symbol < '0' || symbol > '9') throw std::invalid_argument(part.name + ": bad arpeggio symbol");
        double beat = step * kBeatsPerStep;
        auto notes = voiceFrom(chordAt(bars, beat), lowestMidi);
        size_t k = static_cast<size_t>(symbol - '0');
        // Past the chord's size the index wraps and climbs an octave: on a triad, symbol 4 is tone
        // 1 plus 12 semitones.
        int note = notes[k % notes.size()] + 12 * static_cast<int>(k / notes.size());
        part.hits.push_back({beat, length * kBeatsPerStep * gate, static_cast<double>(note), 0.8f});
    });
}

size_t Arrangement::loopSamples() const {
    return static_cast<size_t>(std::lround(tempo_.bars * kBeatsPerBar * secondsPerBeat() * kSampleRate));
}

size_t Arrangement::sampleOfBeat(double beat) const {
    double sixteenth = beat / kBeatsPerStep;
    double nearest = std::round(sixteenth);
    // Only starts on an odd sixteenth are swung: with swing 0.35, beat 0.25 moves by 0.0875 to
    // 0.3375. The tolerance absorbs rounding in the beat, and starts between steps, such as
    // strummed notes, pass unchanged.
    if (std::fabs(sixteenth - nearest) < 1e-6 && static_cast<long>(nearest) % 2 != 0) beat += tempo_.swing * kBeatsPerStep;
    size_t sample = static_cast<size_t>(std::lround(beat * secondsPerBeat() * kSampleRate));
    return sample % loopSamples();
}

Buffer Arrangement::renderPart(const Part& part, uint64_t seed) const {
    const size_t length = loopSamples();
    Buffer loop(length, 0.0f);
    // One noise stream per part, seeded by the song and the part's name, so adding or reordering
    // other parts leaves this one's noise alone. Its hits share the stream, so their order
    // matters.
    Noise noise(seed ^ content::hashName(part.name));
    for (const Hit& hit : part.hits) {
        NoteRequest note{midiToHz(hit.midi), hit.beats * secondsPerBeat(), hit.velocity};
        Buffer clip = part.instrument(note, noise);
        fadeEdges(clip, 0.0, 0.005);  // whatever still rings when the clip ends must not click
        size_t at = sampleOfBeat(hit.beat);
        // Tails past the loop's end come round to its start.
        for (size_t i = 0; i < clip.size(); ++i) loop[(at + i) % length] += clip[i];
    }
    if (part.duck > 0.0) {
        const double beatSeconds = secondsPerBeat();
        for (size_t i = 0; i < length; ++i) {
            double t = std::fmod(timeOf(i), beatSeconds);
            // The gain drops over 6 ms, since an instant drop would click, then recovers
            // exponentially. With duck 0.65 it reaches 0.35 at 6 ms and is back to about 0.76
            // after a further 110 ms. The dip follows the beat, not the kick part's hits.
            double dip = t < 0.006 ? t / 0.006 : std::exp(-(t - 0.006) / 0.11);
            loop[i] *= static_cast<float>(1.0 - part.duck * dip);
        }
    }
    return loop;
}

std::vector<float> Arrangement::render(const Mix& mix, double peakDb, uint64_t seed) const {
    const size_t length = loopSamples();
    Buffer left(length, 0.0f), right(length, 0.0f), reverbBus(length, 0.0f), delayBus(length, 0.0f);
    for (const Part& part : parts_) {
        Buffer loop = renderPart(part, seed);
        // Equal-power pan. The centre gives 45 degrees, where cos and sin times sqrt(2) are both
        // 1, so a centred part keeps its gain; hard left gives about 1.41 and 0.
        double angle = (std::clamp(part.pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
        float gl = static_cast<float>(part.gain * std::cos(angle) * std::sqrt(2.0));
        float gr = static_cast<float>(part.gain * std::sin(angle) * std::sqrt(2.0));
        // Sends are mono and ignore the pan, but they scale with the part's gain.
        float rs = static_cast<float>(part.gain * part.reverbSend);
        float ds = static_cast<float>(part.gain * part.delaySend);
        for (size_t i = 0; i < length; ++i) {
            left[i] += gl * loop[i];
            right[i] += gr * loop[i];
            reverbBus[i] += rs * loop[i];
            delayBus[i] += ds * loop[i];
        }
    }

    // Ping-pong echo: the left line feeds the right, the right feeds back into the left, darker
    // each time round.
    const size_t delay = std::max<size_t>(1, static_cast<size_t>(std::lround(mix.delayBeats * secondsPerBeat() * kSampleRate)));
    std::vector<float> lineLeft(delay, 0.0f), lineRight(delay, 0.0f);
    size_t tap = 0;
    Svf echoTone;
    runCircular(length, [&](size_t i, bool keep) {
        float outLeft = lineLeft[tap], outRight = lineRight[tap];
        float fed = echoTone.lowPass(outRight, 3500.0);
        lineLeft[tap] = delayBus[i] + static_cast<float>(mix.delayFeedback) * fed;
        // The right line hears only what leaves the left. With delayBeats 0.75 a hit echoes left
        // after 0.75 beat, right after 1.5, then left again after 2.25, scaled by the feedback.
        lineRight[tap] = outLeft;
        tap = (tap + 1) % delay;
        if (keep) {
            left[i] += outLeft;
            right[i] += outRight;
            // Echoes also feed the reverb, so this pass must finish before the reverb reads
            // reverbBus.
            reverbBus[i] += 0.3f * (outLeft + outRight);
        }
    });

    Reverb reverb(mix.reverbSize, mix.reverbDamping);
    const float wet = static_cast<float>(mix.reverbLevel);
    runCircular(length, [&](size_t i, bool keep) {
        float wl, wr;
        reverb.process(reverbBus[i], wl, wr);
        if (keep) {
            left[i] += wet * wl;
            right[i] += wet * wr;
        }
    });

    // Master bus: rumble cut, optional darkening, gentle saturation, level.
    Svf highLeft, highRight, lowLeft, lowRight;
    Buffer outLeft(length), outRight(length);
    runCircular(length, [&](size_t i, bool keep) {
        float l = highLeft.highPass(left[i], 28.0);
        float r = highRight.highPass(right[i], 28.0);
        if (mix.masterLowPassHz > 0.0) {
            l = lowLeft.lowPass(l, mix.masterLowPassHz);
            r = lowRight.lowPass(r, mix.masterLowPassHz);
        }
        if (keep) {
            outLeft[i] = l;
            outRight[i] = r;
        }
    });
    // One peak for both channels keeps the balance between left and right.
    float peak = std::max(peakOf(outLeft), peakOf(outRight));
    if (peak <= 0.0f) throw std::logic_error("music loop came out silent");
    const double drive = mix.drive;
    const double level = dbToGain(peakDb);
    std::vector<float> stereo(2 * length);
    for (size_t i = 0; i < length; ++i) {
        // Dividing by the peak keeps the input to tanh within -drive to drive, and dividing by
        // tanh(drive) brings the peak back to 1. A higher drive lifts the middle levels: at 1.6,
        // half the peak comes out near 0.72. The drive must not be zero.
        stereo[2 * i] = static_cast<float>(std::tanh(drive * outLeft[i] / peak) / std::tanh(drive));
        stereo[2 * i + 1] = static_cast<float>(std::tanh(drive * outRight[i] / peak) / std::tanh(drive));
    }
    float finalPeak = 0.0f;
    for (float s : stereo) finalPeak = std::max(finalPeak, std::fabs(s));
    // Scales the loudest sample of either channel to the level asked for in peakDb.
    for (float& s : stereo) s = static_cast<float>(s * level / finalPeak);
    return stereo;
}

}  // namespace audio
