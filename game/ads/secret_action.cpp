/*
 * Stores a key sequence with its callback and compares typed keys with the front of that sequence.
 */
#include "ads/secret_action.h"

#include <algorithm>

namespace Model {

SecretAction::SecretAction(std::vector<int> secretCode, SecretActionCallback secretActionCallback)
    : secretCode(std::move(secretCode)), secretActionCallback(std::move(secretActionCallback)) {}

bool SecretAction::beginsWith(const std::vector<int>& typed) const {
    // The size test comes first because std::equal would read past the end of a shorter code.
    return typed.size() <= secretCode.size() && std::equal(typed.begin(), typed.end(), secretCode.begin());
}

}  // namespace Model
