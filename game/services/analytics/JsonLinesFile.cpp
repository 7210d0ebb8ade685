/*
 * Passes lines from the game to one writer thread through a queue guarded by mutex_. Append fills
 * queue_ and wakes Run, which swaps the batch into writing_ and writes it with the lock released,
 * so Append is not held up by the disk. Flush waits on idle_, and the destructor lets Run empty
 * the queue before joining it.
 */
#include "game/services/analytics/JsonLinesFile.h"

#include <fstream>
#include <utility>

namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreaded = false;
#else
constexpr bool kThreaded = true;
#endif
} // namespace

JsonLinesFile::JsonLinesFile(std::filesystem::path path, std::uintmax_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {
    if (kThreaded) thread_ = std::thread([this] { Run(); });
}

JsonLinesFile::~JsonLinesFile() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void JsonLinesFile::Append(std::string line) {
    if (!kThreaded) {
        Write({std::move(line)});
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(line));
    }
    wake_.notify_one();
}

void JsonLinesFile::Flush() {
    // Without the thread, Append has already written its line by the time it returns.
    if (!kThreaded) return;
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::string JsonLinesFile::TakeError() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(error_, {});
}

void JsonLinesFile::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        // A stop request alone doesn't end the loop: lines still queued are written first.
        if (queue_.empty() && stop_) break;
        writing_.swap(queue_);
        // The queue is empty after the swap though its lines are not yet written; busy_ is what
        // keeps Flush waiting until they are.
        busy_ = true;
        lock.unlock();
        Write(writing_);
        writing_.clear();
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

void JsonLinesFile::Write(const std::vector<std::string>& lines) {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(path_, ec);
    if (ec) size = 0;
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    bool ok = true;
    for (const std::string& line : lines) {
        // Checked before each line, so a line is never split and a file may pass the limit by its
        // last one. With a limit of 1024 and 1000 bytes present, a 40-character line makes 1041,
        // and the next line starts a new file.
        if (size >= maxBytes_) {
            out.close();
            std::filesystem::path older = path_;
            older += ".1";
            std::filesystem::rename(path_, older, ec); // replaces the one before
            out.open(path_, std::ios::trunc | std::ios::binary);
            size = 0;
        }
        out << line << '\n';
        size += line.size() + 1;
    }
    out.flush();
    ok = static_cast<bool>(out);
    if (!ok) {
        // Run has released the mutex before calling Write, so it can be taken here. A stored error
        // stays until TakeError collects it.
        std::lock_guard<std::mutex> lock(mutex_);
        if (error_.empty()) error_ = "could not write " + path_.string();
    }
}
