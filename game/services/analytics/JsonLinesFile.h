#pragma once
// Appends text lines to a file from a thread of its own, so a frame never waits for the disk.
// When the file passes maxBytes it becomes "<file>.1" (dropping the one before) and a new file is
// begun. Without threads (a web build without them) each line is written at once.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class JsonLinesFile {
  public:
    JsonLinesFile(std::filesystem::path path, std::uintmax_t maxBytes);
    // Writes what is queued, then stops the thread.
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    void Append(std::string line);
    // Returns once every line appended before is on disk (or has failed).
    void Flush();
    // The first write error since the last call, "" when none (read on the game's thread).
    std::string TakeError();

    const std::filesystem::path& path() const { return path_; }

  private:
    void Run();
    void Write(const std::vector<std::string>& lines);

    std::filesystem::path path_;
    std::uintmax_t maxBytes_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<std::string> queue_, writing_;
    bool stop_ = false, busy_ = false;
    std::string error_;
    std::thread thread_;
};
