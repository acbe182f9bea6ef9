// A private Redis and a score server serving from it in-process on a free loopback port, with a
// client, for the tests of the server and of the game's online service.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "score_server.h"
#include "support/redis_process.h"
#include "support/trace_file.h"

namespace score_server_testing {

using nlohmann::json;
using testing_support::readText;
using testing_support::RedisProcess;
using testing_support::TempFolder;

class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!RedisProcess::available()) GTEST_SKIP() << "redis-server is not installed (scripts/setup installs it)";
        testing_support::clearProxies();  // the game's requests go to the loopback server itself
        ASSERT_TRUE(redis.start());
        scoreserver::Options options;
        options.port = 0;
        options.redisPort = redis.port();
        options.workers = 2;
        options.threads = 8;
        options.program = QUILLMOOR_SCORE_SERVER_BINARY;
        options.resources = QUILLMOOR_TEST_RESOURCES;
        options.accessLog = false;
        // One minute for the whole test, so the per-minute limits never see a new one mid-loop.
        options.currentMinute = [] { return std::int64_t{29'000'000}; };
        server = std::make_unique<scoreserver::ScoreServer>(options);
        ASSERT_GT(server->bind(), 0);
        serving = std::thread([this] { server->listen(); });
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
        client->set_read_timeout(120, 0);
    }
    void TearDown() override {
        if (server) server->stop();
        if (serving.joinable()) serving.join();
    }

    json board() {
        auto res = client->Get("/leaderboard?top=10");
        EXPECT_TRUE(res && res->status == 200);
        return res ? json::parse(res->body)["rows"] : json::array();
    }
    static std::string reason(const httplib::Result& res) { return json::parse(res->body).value("error", ""); }

    RedisProcess redis;
    std::unique_ptr<scoreserver::ScoreServer> server;
    std::thread serving;
    std::unique_ptr<httplib::Client> client;
};

}  // namespace score_server_testing
