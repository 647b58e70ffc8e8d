// SecretAction: a hidden key sequence of the parental gate and what it does. The code holds
// SECRET_CODE_LENGTH entries, each a keypad digit plus 1 (so no entry is 0); the gate calls
// the callback when the whole sequence has been typed since it opened.
#pragma once

#include <functional>
#include <vector>

namespace Model {

class SecretAction {
public:
    static constexpr int SECRET_CODE_LENGTH = 7;

    using SecretActionCallback = std::function<void()>;

    SecretAction() = default;
    SecretAction(std::vector<int> secretCode, SecretActionCallback secretActionCallback);

    // Whether the typed keys (each a digit plus 1) are the first entries of the code.
    bool beginsWith(const std::vector<int>& typed) const;
    // Only a code of exactly SECRET_CODE_LENGTH entries can ever be typed to its end.
    bool hasFullCode() const { return secretCode.size() == size_t(SECRET_CODE_LENGTH); }

    std::vector<int> secretCode;
    SecretActionCallback secretActionCallback;
};

}  // namespace Model
