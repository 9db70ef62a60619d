// A screen shown over the screen the child is on, which keeps its state
// underneath: while it shows, only it takes touches and keys, the sounds
// that were playing are paused (and resumed where they were when it goes),
// and everything else is silent. A calm picture swells slowly over a quiet
// background with a line of text. Only a grown-up ends it early: the
// parent button (node "<name>.parent") and the back key open the parent
// gate, and passing it calls `ended(true)`; its owner ends it otherwise.
#pragma once

#include "app/SenceBase.h"

#include <functional>
#include <string>
#include <vector>

class ParentGate;

class RestOverlay : public SenceBase {
public:
    static constexpr int kZOrder = 100;

    // Called once when the gate was passed.
    void setOnGatePassed(std::function<void()> passed) { gatePassed_ = std::move(passed); }
    // Shows the overlay over `scene`'s screen.
    void showOver(lark::Node* scene);
    // Takes it away; the screen beneath goes on as it was.
    void dismiss();

    void keyback() override;
    bool onTouchBegan(lark::Touch* touch) override;
    void onEnter() override;
    void onExit() override;

protected:
    RestOverlay();
    // The look: `name` prefixes the nodes' names, `line` the text shown.
    void buildLook(const std::string& name, const std::string& line, const std::string& gateAction);

private:
    void openGate();

    std::function<void()> gatePassed_;
    ParentGate* gate_ = nullptr;
    lark::Node* parentButton_ = nullptr;
    std::string gateAction_;
    std::vector<int> pausedSounds_;
    bool wasMuted_ = false;
    bool holding_ = false;
};
