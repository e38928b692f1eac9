#pragma once

namespace varnholt {

class GameObject;

// Something that wants to hear about objects put on a cell (an ambushing unit
// watching its cone). Cells do not own their listeners: a listener takes
// itself off every cell before it goes away.
class CellEventListener {
public:
    // `object` has just been put on the cell. The listener may act on it at
    // once, even destroy it.
    virtual void onObjectEntered(GameObject& object) = 0;

protected:
    ~CellEventListener() = default;
};

}  // namespace varnholt
