#pragma once

#include <optional>

namespace corvane {
class InputCatcher;
}

namespace varnholt {

class GameObject;

// The hook for "this object is going away". Anything that keeps a plain
// pointer to a game object beyond one call holds a watch on it: the object's
// animation, a menu or cursor serving the object, or a caller that must know
// whether the cell's listeners (an ambush) destroyed the object it just
// placed. Watches are not copied with the object.
//
// The object tells its watches from its destructor, each once. By then it is
// partly gone: object() is already none for every watch of it before the
// first is told, and onObjectEnded() is given nothing to look at. A watch may
// itself be destroyed at any time, also while another watch is being told.
class ObjectWatch {
public:
    explicit ObjectWatch(GameObject& object);
    virtual ~ObjectWatch();
    ObjectWatch(const ObjectWatch&) = delete;
    ObjectWatch& operator=(const ObjectWatch&) = delete;

    // The watched object; none once it is being destroyed.
    GameObject* object() const { return ended_ ? nullptr : object_; }

protected:
    virtual void onObjectEnded() {}

private:
    friend class GameObject;
    GameObject* object_;
    bool ended_ = false;
};

// Ties an input catcher that serves an object (its animation, a menu or a
// cursor opened for it) to that object: when the object is destroyed, the
// catcher is taken off the input stack and destroyed, wherever it stands.
// Keep one as a member of the catcher. A catcher that is not on the stack is
// left to whoever holds it, who can see from object() that the object is gone;
// catchers must check object() before touching the object in handleKey, draw
// and onActivate, since a catcher can become the top while the object it
// serves is being destroyed.
class CatcherTie : public ObjectWatch {
public:
    CatcherTie(GameObject& object, corvane::InputCatcher& catcher);
    ~CatcherTie() override;

    corvane::InputCatcher& catcher() const { return catcher_; }

protected:
    void onObjectEnded() override;

private:
    corvane::InputCatcher& catcher_;
};

// The object a catcher serves, if any, tied to the catcher as above; for a
// member of the catcher.
template <class Object>
class ServedObject {
public:
    ServedObject(Object* object, corvane::InputCatcher& catcher) {
        if (object) tie_.emplace(*object, catcher);
    }
    // None when there never was one or once it is being destroyed.
    Object* get() const { return tie_ ? static_cast<Object*>(tie_->object()) : nullptr; }
    bool wasGiven() const { return tie_.has_value(); }

private:
    std::optional<CatcherTie> tie_;
};

}  // namespace varnholt
