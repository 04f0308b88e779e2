/*
 * Sends real pings and steps a World until their outcome arrives, because completion is delivered
 * during a frame and not by the sending call. What counts as success on loopback depends on
 * whether the system lets this process open an ICMP datagram socket, so the test asks first and
 * checks a time or an error accordingly.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/World.h"
#include "engine/net/Ping.h"

using engine::Ping;

namespace {

bool SystemAllowsIcmpDatagrams() {
    int probe = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (probe < 0) return false;
    ::close(probe);
    return true;
}

// Steps frames (the outcome comes through the main-thread queue) until the ping ends, for at most 5 s.
void AwaitEnd(engine::World& world, const Ping& ping) {
    // The sleep leaves time for an answer, and the step is what delivers it; sleeping alone would
    // not end the ping.
    for (int i = 0; i < 5000 && !ping.hasEnded(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.Step();
    }
    ASSERT_TRUE(ping.hasEnded());
}

TEST(PingTest, LoopbackAnswersWhereTheSystemAllowsItElseTheErrorNamesTheSetting) {
    engine::World world;
    int completions = 0;
    auto ping = Ping::Send("127.0.0.1", 2, [&](Ping&) { ++completions; });
    EXPECT_FALSE(ping->hasEnded()) << "the outcome comes in a later frame";
    AwaitEnd(world, *ping);
    EXPECT_EQ(completions, 1);
    if (SystemAllowsIcmpDatagrams()) {
        EXPECT_TRUE(ping->isDone()) << ping->error();
        EXPECT_GE(ping->time(), 0);
    } else {
        EXPECT_FALSE(ping->isDone());
        // Without an answer the time stays negative, so it cannot be mistaken for a fast reply of
        // 0.
        EXPECT_EQ(ping->time(), -1);
        EXPECT_NE(ping->error().find("net.ipv4.ping_group_range"), std::string::npos) << ping->error();
    }
}

TEST(PingTest, AddressThatIsNotIpv4EndsAtOnceWithAnError) {
    engine::World world;
    auto ping = Ping::Send("localhost", 2);
    AwaitEnd(world, *ping);
    EXPECT_FALSE(ping->isDone());
    EXPECT_EQ(ping->error(), "\"localhost\" is not an IPv4 address");
}

}  // namespace
