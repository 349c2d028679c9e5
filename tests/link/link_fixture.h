#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "link/connection.h"
#include "link/encoders.h"
#include "link/link_host.h"
#include "link/link_timers.h"
#include "link/receiver.h"
#include "link/system_addresses.h"
#include "link/write_path.h"
#include "tests/support/fake_serial_port.h"

namespace vantrel::testing {

// What the link showed, stamped with the clock's time.
class RecordingHost : public LinkHost {
  public:
    explicit RecordingHost(ParameterModel& model, const int& now) : model_(model), now_(now) {}

    struct Stamped {
        int ms;
        std::string text;
    };

    void SetStatusText(const std::string& text) override {
        status = text;
        statusHistory.push_back({now_, text});
    }
    std::string StatusText() const override { return status; }
    void RefreshStatus(const std::string& text, int percent) override {
        dialogText = text;
        percents.push_back(percent);
    }
    void ShowStatusDialog() override { dialogVisible = true; }
    void HideStatusDialog() override { dialogVisible = false; }
    void BringStatusDialogToFront() override {}
    void SetConnectLook(ConnectButton pressed) override { look = pressed; }
    void ShowMessage(const std::string& text) override { messages.push_back({now_, text}); }
    void ShowMessage(const std::string& text, const LinkReport& report) override {
        messages.push_back({now_, text});
        details.push_back(ReportText(report));
    }
    void RefreshFromMirror(int) override {
        ++refreshes;
        model_.RebuildMirror(model_.currentScene);
    }
    void SetModeList(const std::vector<std::string>& items) override { modeList = items; }
    void ShowMainWindow() override { ++mainShown; }
    std::vector<std::string> PortNames() const override { return ports; }

    // Time of the first status text equal to text, if any.
    std::optional<int> StatusAt(const std::string& text) const {
        for (const auto& s : statusHistory)
            if (s.text == text) return s.ms;
        return std::nullopt;
    }

    std::string status;
    std::vector<Stamped> statusHistory;
    std::string dialogText;
    std::vector<int> percents;
    bool dialogVisible = false;
    std::optional<ConnectButton> look;
    std::vector<Stamped> messages;
    std::vector<std::string> details;  // of the messages shown with a report, in order
    int refreshes = 0;
    std::vector<std::string> modeList;
    int mainShown = 0;
    std::vector<std::string> ports;

  private:
    ParameterModel& model_;
    const int& now_;
};

// One frame the editor wrote, as the unit's side of the line sees it.
struct SentFrame {
    int ms;
    std::string port;
    std::uint8_t command;
    ParamAddress address;
    Bytes payload;

    std::uint16_t Word() const {
        return payload.size() >= 2 ? static_cast<std::uint16_t>(payload[0] | payload[1] << 8) : 0;
    }
    bool IsLinkCommand(std::uint8_t code) const {
        return command == frame::Write && address == sysaddr::LinkControl && Word() == code;
    }
};

// A unit on one named port that answers as the real one does, or keeps silent.
class ScriptedUnit {
  public:
    enum class Mode { Answer, AckOnly, Silent };

    ScriptedUnit() {
        for (int b = 0; b < AudioBlockCount; ++b)
            for (int i = 0; i < UploadWordCount(b); ++i) blocks[b][i] = 1000 * b + i;
        blocks[Music][1] = 0;  // the Sing scene
        for (int i = 0; i < ModeCount; ++i) names[i] = "Mode " + std::to_string(i + 1);
        for (int i = 0; i < 48; ++i) system[i] = 900 + i;
        system[1] = 0;
    }

    // The reply to one frame, or nothing.
    Bytes Answer(const SentFrame& f) {
        if (mode == Mode::Silent) return {};
        if (f.ms < busyUntil) {
            ++framesDropped;
            return {};
        }
        if (busyAfterWordMs > 0 && f.command == frame::Write && f.payload.size() == 2 &&
            f.address != sysaddr::LinkControl)
            busyUntil = f.ms + busyAfterWordMs;
        if (f.command == frame::Write && f.address == sysaddr::ModeSave) {
            savedBlocks = blocks;
            savedIndex = f.payload.at(0);
            ++saves;
        }
        if (f.command == frame::Write || mode == Mode::AckOnly) {
            if (f.command == frame::Write && f.address == sysaddr::ModeCall) CallMode(f.Word());
            if (f.command == frame::Write && BlockOf(f.address) < AudioBlockCount &&
                f.payload.size() == 2)
                blocks[BlockOf(f.address)][IndexOf(f.address)] = f.Word();
            return {frame::ShortStart, frame::AckBB};
        }
        Bytes payload;
        if (f.address == sysaddr::BlockRequest) {
            const int b = f.Word();
            for (int i = 0; i < UploadWordCount(b); ++i)
                AppendWord(payload, static_cast<std::uint16_t>(blocks[b][i]));
            return BuildLongFrame(frame::Request, MakeAddress(b, 0), payload);
        }
        if (f.address == sysaddr::ModeName) {
            if (f.payload.at(0) >= ModeCount) return {};  // no such mode: no answer
            for (char c : names[f.payload.at(0)])
                payload.push_back(static_cast<std::uint8_t>(c - 32));
        } else if (f.address == sysaddr::SystemPassword) {
            payload = {1, 2, 3, 4};
        } else if (f.address == sysaddr::KeyLockPassword) {
            payload = {4, 3, 2, 1};
        } else if (f.address == sysaddr::Identification) {
            payload = {0x01, 0xA2, 0x00, 0xFF};
        } else {
            AppendWord(payload, static_cast<std::uint16_t>(system[IndexOf(f.address) % 48]));
        }
        return BuildLongFrame(frame::Request, f.address, payload);
    }

    // Calling a mode changes every block word, so a reload shows.
    void CallMode(int n) {
        for (int b = 0; b < AudioBlockCount; ++b)
            for (int i = 0; i < UploadWordCount(b); ++i) blocks[b][i] = 10000 * n + 100 * b + i;
    }

    // Line faults on the unit's next replies.
    Bytes Spoil(Bytes reply) {
        const bool spoilThisOne =
            reply.size() > 2 && spoilEvery > 0 && ++longReplies_ % spoilEvery == 0;
        if (spoilThisOne || (reply.size() > 2 && spoilReplies > 0)) {
            if (!spoilThisOne) --spoilReplies;
            reply.back() ^= 0xFF;
        } else if (reply.size() > 2 && cutReplies > 0) {
            --cutReplies;
            reply.resize(reply.size() / 2);
        }
        return reply;
    }

    Mode mode = Mode::Answer;
    int spoilReplies = 0;  // long replies sent with a wrong checksum
    int spoilEvery = 0;    // every Nth long reply sent with a wrong checksum
    int longReplies_ = 0;
    int cutReplies = 0;          // long replies that stop half way
    int replyDelayMs = 0;        // a unit that answers late
    int busyAfterWordMs = 0;     // drops every frame for this long after a word write
    int lateDuplicateAckMs = 0;  // a second acknowledgement this much after each one
    int busyUntil = 0;
    int framesDropped = 0;
    int saves = 0;  // mode saves stored, the last one's setting below
    int savedIndex = -1;
    std::array<std::array<int, ImageWordsPerBlock>, AudioBlockCount> savedBlocks{};
    std::string port;
    std::array<std::array<int, ImageWordsPerBlock>, AudioBlockCount> blocks{};
    std::array<std::string, ModeCount> names;
    std::array<int, 48> system{};
};

// Steps the three link timers exactly: each fires every interval after it was switched on.
class LinkClock {
  public:
    LinkClock(int& nowMs, LinkTimers& timers, std::function<void(LinkTimer)> fire,
              std::function<void()> afterEach)
        : now(nowMs), fire_(std::move(fire)), afterEach_(std::move(afterEach)) {
        timers.onChange = [this](LinkTimer t, bool on) {
            next_[static_cast<int>(t)] = on ? now + IntervalOf(t) : -1;
        };
    }

    void Advance(int ms) {
        const int target = now + ms;
        afterEach_();
        for (;;) {
            int which = -1;
            for (int t = 0; t < 3; ++t)
                if (next_[t] >= 0 && next_[t] <= target && (which < 0 || next_[t] < next_[which]))
                    which = t;
            if (which < 0) break;
            now = next_[which];
            next_[which] += LinkTimerTable[which].intervalMs;
            fire_(static_cast<LinkTimer>(which));
            afterEach_();
        }
        now = target;
    }

    // Runs until the condition holds or the time is up; true when it held.
    bool RunUntil(const std::function<bool()>& done, int limitMs) {
        const int end = now + limitMs;
        while (!done() && now < end) Advance(20);
        return done();
    }

    int& now;

  private:
    std::array<int, 3> next_{-1, -1, -1};
    std::function<void(LinkTimer)> fire_;
    std::function<void()> afterEach_;
};

// The link as the link form wires it, with a fake port, a scripted unit and a clock.
class LinkFixture : public ::testing::Test {
  protected:
    LinkFixture() {
        port.onReceive = [this](std::size_t n) { receiver.ComPortRxChar(n); };
        receiver.clock = [this] { return static_cast<long long>(now); };
        connection.dropPartialFrame = [this](const std::string& why) {
            receiver.DropPartialFrame(why);
        };
        host.ports = {"ttyA", "ttyB"};
        unit.port = "ttyB";
    }

    void Fire(LinkTimer t) {
        switch (t) {
            case LinkTimer::Search:
                connection.SearchTimerTick();
                break;
            case LinkTimer::Transfer:
                connection.TransferTimerTick();
                break;
            case LinkTimer::Hold:
                if (holdTick)
                    holdTick();
                else
                    connection.HoldTimerTimer();
                break;
        }
    }

    // Takes what the editor wrote, then lets the unit answer it.
    void Respond() {
        std::vector<Bytes> frames = port.written;
        std::vector<std::string> on = port.writtenOn;
        port.written.clear();
        port.writtenOn.clear();
        for (std::size_t k = 0; k < frames.size(); ++k) {
            const Bytes& b = frames[k];
            SentFrame f{clock.now, on[k], b[3], static_cast<ParamAddress>(b[4] << 8 | b[5]),
                        Bytes(b.begin() + 6, b.end() - 1)};
            sent.push_back(f);
            if (f.port == unit.port) {
                const Bytes reply = unit.Spoil(unit.Answer(f));
                if (!reply.empty()) Later(clock.now + unit.replyDelayMs, reply);
                if (reply.size() == 2 && unit.lateDuplicateAckMs > 0)
                    Later(clock.now + unit.replyDelayMs + unit.lateDuplicateAckMs, reply);
            }
        }
        while (!late.empty() && late.front().first <= clock.now) {
            const Bytes reply = late.front().second;
            late.erase(late.begin());
            port.Deliver(reply);
        }
    }

    // Queues a reply due at a time, after those due no later.
    void Later(int due, const Bytes& reply) {
        auto at = late.begin();
        while (at != late.end() && at->first <= due) ++at;
        late.insert(at, {due, reply});
    }

    // Connect and run the whole download.
    void Connect() {
        connection.LinkBtnClick(ConnectButton::Link);
        ASSERT_TRUE(clock.RunUntil([this] { return vars.linkState == LinkConnected; }, 30000));
        sent.clear();
    }

    std::vector<SentFrame> SentWhere(const std::function<bool(const SentFrame&)>& pred) const {
        std::vector<SentFrame> out;
        std::copy_if(sent.begin(), sent.end(), std::back_inserter(out), pred);
        return out;
    }
    std::vector<int> WordWritesTo(ParamAddress address) const {
        std::vector<int> out;
        for (const auto& f : sent)
            if (f.command == frame::Write && f.address == address) out.push_back(f.Word());
        return out;
    }

    // Runs in place of each hold tick when set.
    std::function<void()> holdTick;
    int now = 0;
    ParameterModel model;
    LinkVariables vars;
    DeviceTexts texts;
    FakeSerialPort port;
    RecordingHost host{model, now};
    FrameEncoder encoder{port, model};
    Receiver receiver{port, model, vars, texts};
    WritePath writes{vars, model, encoder, host};
    Connection connection{vars, model, texts, port, encoder, writes, host};
    ScriptedUnit unit;
    std::vector<SentFrame> sent;
    std::vector<std::pair<int, Bytes>> late;  // replies due at a time
    LinkClock clock{now, connection.timers, [this](LinkTimer t) { Fire(t); },
                    [this] { Respond(); }};
};

}  // namespace vantrel::testing
