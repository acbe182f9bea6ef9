// One kind of pooled object, as the scene configures it. The template is a registered prefab; the
// prefab's name is also the tag of the objects it builds, which is the key callers ask with.
#pragma once

#include <string>

struct ObjectPoolItem {
    std::string objectToPool;  // prefab name = tag of its copies
    int amountToPool = 0;      // copies made when the pool is set up
    bool shouldExpand = true;  // a further copy may be made when every copy is in use
};
