/*
 * Keeps a stack of accumulated 2D transforms and a first-in, first-out pool of matrices for reuse.
 * Each push stores the current top multiplied by the new matrix, so the top alone holds the whole
 * chain; pops return entries to the pool.
 */
#include "baselib/geometry/T2DMatrixManager.h"

namespace baselib {

T2DMatrixManager::Stack& T2DMatrixManager::State()
{
    static Stack state = [] {
        Stack s;
        s.matrices.reserve(256);
        return s;
    }();
    return state;
}

lang::Ref<T2DMatrix> T2DMatrixManager::Dequeue()
{
    Stack& s = State();
    if (s.tempMatrix.empty())
        return lang::MakeRef<T2DMatrix>();
    s.dequeueMatrix = s.tempMatrix.front();
    s.tempMatrix.pop_front();
    // Clears what the previous user left, since Push multiplies onto this matrix.
    s.dequeueMatrix->Identity();
    return s.dequeueMatrix;
}

void T2DMatrixManager::Enqueue(const lang::Ref<T2DMatrix>& tr)
{
    if (tr)
        State().tempMatrix.push_back(tr);
}

lang::Ref<T2DMatrix> T2DMatrixManager::GetTop()
{
    Stack& s = State();
    if (s.matrices.empty())
        return nullptr;
    return s.matrices.back();
}

void T2DMatrixManager::Clear()
{
    Stack& s = State();
    for (const auto& entry : s.matrices)
        Enqueue(entry);
    s.matrices.clear();
    s.nbMatrices = 0;
}

// Stores a product of its own, so the caller keeps its matrix. A null matrix repeats the top.
void T2DMatrixManager::Push(const T2DMatrix* matrix)
{
    Stack& s = State();
    lang::Ref<T2DMatrix> e = Dequeue();
    if (!s.matrices.empty())
        e->Concatenate(s.matrices.back().get());
    e->Concatenate(matrix);
    s.matrices.push_back(e);
    s.nbMatrices += 1;
}

// Rotates and stretches about the pivot (x, y), which stays fixed: with x = 10, stretch 2 and no
// angle, m02 is 10 - 20 = -10, and 2 * 10 - 10 = 10.
void T2DMatrixManager::Push(float x, float y, float angle, float stretchx, float stretchy)
{
    lang::Ref<T2DMatrix> t = Dequeue();
    t->Concatenate_translation(x, y);
    lang::Ref<T2DMatrix> r = Dequeue();
    r->SetScaleAndRotation(stretchx, stretchy, angle);
    t->Concatenate(r.get());
    t->Concatenate_translation(-x, -y);
    Push(t.get());
    // t and r are dropped here: they do not go back to the pool.
}

void T2DMatrixManager::Pop()
{
    Stack& s = State();
    if (s.matrices.empty())
        return;
    Enqueue(s.matrices.back());
    s.matrices.pop_back();
    s.nbMatrices -= 1;
}

} // namespace baselib
