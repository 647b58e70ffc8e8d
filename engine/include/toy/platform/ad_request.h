// AdRequest: what the game sends with every ad load. It cannot be built without
// saying whether the app is directed at children, so no request leaves without
// the child-directed flag; the network serves child-directed requests accordingly.
#pragma once

namespace toy {

class AdRequest {
public:
    explicit AdRequest(bool childDirected) : childDirected_(childDirected) {}

    bool childDirected() const { return childDirected_; }

private:
    bool childDirected_;
};

}  // namespace toy
