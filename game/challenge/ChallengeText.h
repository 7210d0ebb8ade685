#pragma once
// Text helpers of the challenge texts: look-up of a message key in the language table and the "{0}"
// placeholder of the task and condition texts.
#include <string>

namespace ChallengeText {

// The localized text of `key`, or the key itself when there is none.
std::string Localize(const std::string& key);

// `format` with every "{0}" replaced by `arg`; other text, braces included, stays as it is.
std::string Format(const std::string& format, const std::string& arg);

} // namespace ChallengeText
