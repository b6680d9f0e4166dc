#include "engine/scene/InstanceId.h"

#include <unordered_map>

namespace eng {
namespace {
struct Entry {
    int id = 0;
    Ref<Object> object;  // reads null once the numbered object is gone
};
}  // namespace

int InstanceID(const Object& object) {
    // Only helper-naming code asks, a few objects a run, so stale entries are simply overwritten.
    static std::unordered_map<const Object*, Entry> sIds;
    static int sNext = 1;
    Entry& e = sIds[&object];
    if (e.id == 0 || e.object.Get() != &object) {
        e.id = sNext++;
        e.object = Ref<Object>(const_cast<Object*>(&object));
    }
    return e.id;
}

}  // namespace eng
