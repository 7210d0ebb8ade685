#pragma once
// veldaro --check-content: loads every content file the way the game does and prints each problem
// as "file: place: what", one per line, then a count. Exit code 0 without problems, 1 with any.
#include <iosfwd>
#include <string>
#include <vector>

namespace veldaro {

struct ContentProblem {
    std::string file;    // resource path under the content folder
    std::string message; // place and what is wrong
};

// Every check over the content folder (engine::Resources::Root()).
std::vector<ContentProblem> CheckContent();
int RunContentCheck(std::ostream& out);

} // namespace veldaro
