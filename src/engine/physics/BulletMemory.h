// Bullet's memory comes from a BlockPool. Bullet takes and frees small blocks
// all through a step: the arrays of a compound pair each time a ball comes
// near the rim, the nodes of its broadphase trees each time a body starts or
// stops moving. With the pool, a steady game does not reach the heap for them.
// The pool is put in place before main.
#pragma once

#include <cstddef>

namespace swish::bullet_memory {

// Blocks Bullet has taken from the heap through the pool so far.
size_t HeapAllocations();

}  // namespace swish::bullet_memory
