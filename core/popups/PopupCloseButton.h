// Put on a popup's close button: a click closes the popup the button belongs to.
#pragma once

#include <cstdint>

#include "core/base/CoreBehaviour.h"

class Button;

class PopupCloseButton : public CoreBehaviour {
protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void CloseOwner();
    Ref<Button> button_;
    uint64_t token_ = 0;
};
