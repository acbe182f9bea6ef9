// Writes what the audio mix renders to a WAV file as the run goes (16-bit stereo PCM), so a
// headless run can be listened to: quillmoor --headless ... --audio-out run.wav
#pragma once

#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace app {

class WavRecorder {
public:
    // Opens the file and starts listening to the mix; false (and a log line) when it cannot.
    bool start(const std::string& path);
    // Stops listening and completes the file's header.
    void finish();
    ~WavRecorder() { finish(); }

    // The 44-byte header of 16-bit stereo PCM at `frequency` with `dataBytes` of samples.
    static void writeHeader(std::ostream& out, int frequency, std::uint32_t dataBytes);
    // A float sample as 16 bits; past full scale it is held there rather than wrapping round.
    static std::int16_t toPcm(float sample);

private:
    void write(const float* samples, int frames, int frequency);

    std::ofstream out_;
    std::string path_;
    int frequency_ = 44100;
    std::uint32_t dataBytes_ = 0;
    std::vector<std::int16_t> block_;
};

}  // namespace app
