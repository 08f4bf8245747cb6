// T2DMatrixManager: a static stack of accumulated 2D transforms (each entry is the product
// of everything pushed below it, times the new matrix, the new one applied first) and a
// first-in first-out pool of free matrices. Main thread only: nothing here is locked.
// A matrix given back (Pop, Clear, Dispose) is reused by a later Dequeue.
#pragma once

#include "baselib/geometry/T2DMatrix.h"
#include "lang/Ref.h"

#include <deque>
#include <vector>

namespace baselib {

class T2DMatrixManager {
public:
    // The oldest pooled matrix reset to the identity, or a new identity.
    static lang::Ref<T2DMatrix> Dequeue();
    // A present matrix joins the pool.
    static void Enqueue(const lang::Ref<T2DMatrix>& tr);
    static bool IsActivated() { return State().nbMatrices > 0; }
    // The top entry, or null when the stack is empty.
    static lang::Ref<T2DMatrix> GetTop();
    static void Clear();
    static void Push(const T2DMatrix* matrix);
    // Scale and rotation (radians) about the point (x, y).
    static void Push(float x, float y, float angle, float stretchx, float stretchy);
    static void Pop();

    static int NbMatrices() { return State().nbMatrices; }
    static size_t PoolSize() { return State().tempMatrix.size(); }

private:
    struct Stack {
        std::vector<lang::Ref<T2DMatrix>> matrices;
        int nbMatrices = 0;
        std::deque<lang::Ref<T2DMatrix>> tempMatrix;
        lang::Ref<T2DMatrix> dequeueMatrix;
    };
    static Stack& State();
};

} // namespace baselib
