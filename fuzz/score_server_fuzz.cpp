// What the score server reads itself, before Redis or a replay: the "Authorization: Bearer" header,
// the numbers of the query (the claimed score, the board's length), the recording body's header
// checked before a replay is started, and the verdict line its replay child prints. The first byte
// picks the reader, the rest is its input. Nothing read may throw or crash the server, and what
// is accepted is what it says it is.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/log.h"
#include "platform/recording.h"
#include "player_tokens.h"
#include "run_verifier.h"
#include "score_server.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void readAuthorization(const std::string& header) {
    const auto bearer = scoreserver::parseBearer(header);
    if (!bearer) return;
    check(scoreserver::isPlayerId(bearer->id));
    check(bearer->secret.size() == 64);
    check(header == "Bearer " + bearer->id + "." + bearer->secret);
}

void readNumber(const std::string& text) {
    for (const std::size_t digits : {std::size_t{3}, std::size_t{12}}) {
        const auto n = scoreserver::plainNumber(text, digits);
        if (!n) continue;
        check(*n >= 0 && text.size() <= digits);
        check(std::to_string(*n) == text.substr(std::min(text.find_first_not_of('0'), text.size() - 1)));
    }
}

void readVerdict(const std::string& line) {
    const scoreserver::Verdict v = scoreserver::verdictFromJson(line);
    const scoreserver::Verdict again = scoreserver::verdictFromJson(scoreserver::verdictToJson(v));
    check(again.ok == v.ok && again.score == v.score && again.frames == v.frames && again.reason == v.reason);
}

void readRecordingBody(const std::string& body) {
    const auto problem = scoreserver::recordingProblem(body, "0123456789abcdef");
    if (!problem) check(platform::readRecording(body).readable);
    else check(!problem->empty());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setLogQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0: readAuthorization(input); break;
        case 1: readNumber(input); break;
        case 2: readVerdict(input); break;
        default: readRecordingBody(input); break;
    }
    return 0;
}
