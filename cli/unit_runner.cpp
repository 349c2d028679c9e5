#include "cli/unit_runner.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <iostream>
#include <memory>
#include <streambuf>

#include "cli/stop_signals.h"

namespace vantrel {

namespace {

thread_local UnitOutput* capture = nullptr;

// Stands in for the buffer of std::cout or std::cerr: a thread that runs a unit writes into
// its UnitOutput, any other thread to the stream as before. Holds no buffer of its own, so
// threads share nothing here.
class RoutingBuffer : public std::streambuf {
  public:
    RoutingBuffer(std::ostream& stream, bool isStderr)
        : stream_(stream), original_(stream.rdbuf()), isStderr_(isStderr) {
        stream_.rdbuf(this);
    }
    ~RoutingBuffer() override { stream_.rdbuf(original_); }
    RoutingBuffer(const RoutingBuffer&) = delete;
    RoutingBuffer& operator=(const RoutingBuffer&) = delete;

  protected:
    std::streamsize xsputn(const char* text, std::streamsize n) override {
        if (!capture) return original_->sputn(text, n);
        capture->Append(isStderr_, std::string(text, static_cast<std::size_t>(n)));
        return n;
    }
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char ch = traits_type::to_char_type(c);
        return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }
    int sync() override { return capture ? 0 : original_->pubsync(); }

  private:
    std::ostream& stream_;
    std::streambuf* original_;
    bool isStderr_;
};

constexpr int PollMs = 10;

}  // namespace

void UnitOutput::Append(bool toStderr, std::string text) {
    if (!parts_.empty() && parts_.back().first == toStderr)
        parts_.back().second += text;
    else
        parts_.emplace_back(toStderr, std::move(text));
}

void UnitOutput::Print() const {
    for (const auto& [toStderr, text] : parts_) {
        if (toStderr) {
            std::cout << std::flush;
            std::cerr << text << std::flush;
        } else {
            std::cout << text;
        }
    }
    std::cout << std::flush;
}

void UnitOutput::PrintStderr() const {
    for (const auto& [toStderr, text] : parts_)
        if (toStderr) std::cerr << text;
    std::cerr << std::flush;
}

std::string UnitOutput::StdoutText() const {
    std::string out;
    for (const auto& [toStderr, text] : parts_)
        if (!toStderr) out += text;
    return out;
}

int WorstStatus(int a, int b) {
    return std::max(a, b);
}

void RunSideBySide(std::size_t count, int jobs, const std::function<int(std::size_t)>& job,
                   const std::function<void(std::size_t, const UnitRun&)>& done) {
    std::cout << std::flush;
    const RoutingBuffer out(std::cout, false);
    const RoutingBuffer err(std::cerr, true);
    const std::size_t cap = jobs > 0 ? static_cast<std::size_t>(jobs) : count;

    std::vector<UnitRun> runs(count);
    std::vector<std::atomic<bool>> finished(count);
    std::vector<std::unique_ptr<QThread>> threads(count);
    std::size_t next = 0;
    std::size_t told = 0;
    std::size_t running = 0;

    QEventLoop loop;
    QTimer poll;
    poll.setInterval(PollMs);
    const auto step = [&] {
        // A signal that came before the loop ran is read here, before more units start.
        StopSignals::Collect();
        for (std::size_t i = 0; i < next; ++i) {
            if (threads[i] && finished[i]) {
                threads[i]->wait();
                threads[i].reset();
                --running;
            }
        }
        while (running < cap && next < count && !StopSignals::Requested()) {
            const std::size_t i = next++;
            runs[i].started = true;
            threads[i].reset(QThread::create([&, i] {
                capture = &runs[i].output;
                runs[i].status = job(i);
                std::cout << std::flush;
                capture = nullptr;
                finished[i] = true;
            }));
            threads[i]->start();
            ++running;
        }
        // After a stop the units not yet started are told in their turn, never run.
        const bool allStopped = StopSignals::Requested() && running == 0;
        while (told < count) {
            const bool over = runs[told].started ? finished[told] && !threads[told] : allStopped;
            if (!over) break;
            done(told, runs[told]);
            ++told;
        }
        if (told == count) loop.quit();
    };
    QObject::connect(&poll, &QTimer::timeout, &loop, step);
    poll.start();
    step();
    if (told < count) loop.exec();
}

}  // namespace vantrel
