// Shared by the mesh-tool and decal tests: a clean engine and temporary folders per test,
// small mesh builders, and python3 models that print numbers the tests read back.
#pragma once

#include "platform/Log.h"
#include "platform/loop/Engine.h"
#include "platform/render/Mesh.h"
#include "tests/baselib_files/FilesTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace mesh_tests {

using namespace files_tests;
using platform::Vector2;
using platform::Vector3;

class MeshTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        platform::Engine::ResetForTests();
        TempFolderTest::SetUp();
    }
    void TearDown() override
    {
        TempFolderTest::TearDown();
        platform::Engine::ResetForTests();
    }
    // The numbers python prints, in order; empty when python is missing or fails.
    std::vector<double> Python(const std::string& script, const std::string& args = {})
    {
        std::vector<double> out;
        if (auto text = RunPython(Root(), script, args)) {
            std::istringstream in(*text);
            double v;
            while (in >> v)
                out.push_back(v);
        }
        return out;
    }
};

inline lang::Ref<platform::Mesh> MakeMesh(std::vector<Vector3> vertices, std::vector<int32_t> triangles)
{
    auto mesh = lang::MakeRef<platform::Mesh>();
    if (vertices.size() > 65535)
        mesh->SetIndexFormat(platform::IndexFormat::UInt32);
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    return mesh;
}

// "x y z" per vertex and "a b c" per triangle, for python models.
inline std::string PyMesh(const platform::Mesh& mesh)
{
    std::ostringstream s;
    s.precision(9);
    s << "V = [";
    for (const auto& v : mesh.vertices())
        s << "(" << v.x << "," << v.y << "," << v.z << "),";
    s << "]\nT = [";
    const auto t = mesh.GetTriangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        s << "(" << t[i] << "," << t[i + 1] << "," << t[i + 2] << "),";
    s << "]\n";
    return s.str();
}

inline double TotalArea(const platform::Mesh& mesh)
{
    double area = 0;
    const auto t = mesh.GetTriangles();
    const auto& v = mesh.vertices();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3 a = v[size_t(t[i])], b = v[size_t(t[i + 1])], c = v[size_t(t[i + 2])];
        area += 0.5 * Vector3::Cross(b - a, c - a).Magnitude();
    }
    return area;
}

} // namespace mesh_tests
