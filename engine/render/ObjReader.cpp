/*
 * Turns OBJ text into a Mesh in two stages. ParseObj first reads line by line, gathering
 * positions, coordinates and normals in ObjData and faces as index triples, and stops with a
 * line-numbered error at the first bad entry. MeshAssembler then merges equal corners into shared
 * vertices, cuts faces into triangles and converts the axes. LoadObjFile only supplies the text
 * and a name.
 */
#include "engine/render/ObjReader.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

namespace engine {
namespace {

// One face corner as 0-based indices into ObjData, with -1 for a missing coordinate or normal. The
// defaulted comparison lets it serve as a map key.
struct Corner {
    int position = 0;
    int uv = -1;
    int normal = -1;
    auto operator<=>(const Corner&) const = default;
};

struct ObjData {
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Vector3> normals;
};

// The views point into the caller's line, so they last only as long as that text. Runs of blanks
// give no empty words, and '\r' counts as a blank, which handles Windows line ends.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

bool ParseFloat(std::string_view word, float& out) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    // The whole word has to be used up: "1.5x" is refused rather than read as 1.5.
    return error == std::errc() && end == word.data() + word.size();
}

// A 1-based (or negative, counting back) OBJ index into a list of `count`; -1 when out of range.
int ResolveIndex(std::string_view word, std::size_t count) {
    int index = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), index);
    if (error != std::errc() || end != word.data() + word.size() || index == 0) {
        return -1;
    }
    // With 8 entries, 1 becomes 0, 8 becomes 7 and -1 becomes 7, while 9 and -9 fall outside.
    const long resolved = index > 0 ? index - 1L : static_cast<long>(count) + index;
    return resolved >= 0 && resolved < static_cast<long>(count) ? static_cast<int>(resolved) : -1;
}

// Indices are resolved against what has been read so far, which is what negative ones count back
// from; a face naming a later vertex is therefore refused. For "7//3" the middle word is empty, so
// uv stays -1 and 3 is looked up among the normals.
bool ParseCorner(std::string_view word, const ObjData& data, Corner& corner) {
    const std::size_t firstSlash = word.find('/');
    corner.position = ResolveIndex(word.substr(0, firstSlash), data.positions.size());
    if (corner.position < 0) {
        return false;
    }
    if (firstSlash == std::string_view::npos) {
        return true;
    }
    const std::string_view rest = word.substr(firstSlash + 1);
    const std::size_t secondSlash = rest.find('/');
    const std::string_view uvWord = rest.substr(0, secondSlash);
    if (!uvWord.empty() && (corner.uv = ResolveIndex(uvWord, data.uvs.size())) < 0) {
        return false;
    }
    if (secondSlash != std::string_view::npos) {
        // An empty word after the second slash, as in "7/2/", fails to parse and refuses the
        // corner.
        corner.normal = ResolveIndex(rest.substr(secondSlash + 1), data.normals.size());
        return corner.normal >= 0;
    }
    return true;
}

template <int N>
bool ParseVector(const std::vector<std::string_view>& words, glm::vec<N, float>& out) {
    // Word 0 is the line's keyword, hence the extra one. Numbers beyond the first N are ignored.
    if (words.size() < N + 1) {
        return false;
    }
    for (int i = 0; i < N; ++i) {
        if (!ParseFloat(words[i + 1], out[i])) {
            return false;
        }
    }
    return true;
}

// Builds the mesh's vertices: one per distinct corner, x mirrored.
class MeshAssembler {
public:
    explicit MeshAssembler(const ObjData& data) : m_data(data) {}

    void AddFace(const std::vector<Corner>& corners) {
        // Cuts the face into a fan around corner 0: a quad 0,1,2,3 becomes (0,2,1) and (0,3,2).
        for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
            // Mirroring x flips the winding; reversing the corners turns it back.
            m_triangles.push_back(VertexOf(corners[0]));
            m_triangles.push_back(VertexOf(corners[i + 1]));
            m_triangles.push_back(VertexOf(corners[i]));
        }
    }

    // Moves the lists out, so it is good for one call. Vertices go in first because SetTriangles
    // checks its indices against them.
    std::shared_ptr<Mesh> Finish(std::string name) {
        auto mesh = Mesh::Create(std::move(name));
        mesh->SetVertices(std::move(m_vertices));
        mesh->SetUv(std::move(m_uv));
        mesh->SetTriangles(std::move(m_triangles));
        // A single corner without a normal leaves m_normals shorter than the vertices, so the
        // file's normals are then dropped and all are computed.
        if (m_allHaveNormals && !m_normals.empty()) {
            mesh->SetNormals(std::move(m_normals));
        } else {
            mesh->RecalculateNormals();
        }
        return mesh;
    }

private:
    // Corners share a vertex only if position, coordinate and normal all agree. A cube with 8
    // positions and one normal per side thus gets 24 vertices, 4 for each of 6 sides.
    std::uint32_t VertexOf(const Corner& corner) {
        // The size before the push is the index the new vertex will get; a corner seen before
        // keeps its old one.
        const auto [found, inserted] =
            m_vertexOfCorner.try_emplace(corner, static_cast<std::uint32_t>(m_vertices.size()));
        if (inserted) {
            const Vector3& p = m_data.positions[corner.position];
            m_vertices.push_back({-p.x, p.y, p.z});
            m_uv.push_back(corner.uv >= 0 ? m_data.uvs[corner.uv] : Vector2{});
            if (corner.normal >= 0) {
                const Vector3& n = m_data.normals[corner.normal];
                m_normals.push_back({-n.x, n.y, n.z});
            } else {
                m_allHaveNormals = false;
            }
        }
        return found->second;
    }

    // Held by reference, so the data must outlive the assembler.
    const ObjData& m_data;
    std::map<Corner, std::uint32_t> m_vertexOfCorner;
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uv;
    std::vector<std::uint32_t> m_triangles;
    bool m_allHaveNormals = true;
};

}  // namespace

Result<std::shared_ptr<Mesh>> ParseObj(std::string_view text, std::string name) {
    ObjData data;
    std::vector<std::vector<Corner>> faces;
    int lineNumber = 0;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        const std::vector<std::string_view> words = SplitWords(line);
        if (words.empty() || words[0].front() == '#') {
            continue;
        }
        const std::string_view kind = words[0];
        const auto fail = [&](const char* what) {
            return Error{name + ": line " + std::to_string(lineNumber) + ": " + what};
        };
        // The entry is appended only when the keyword matches, as && skips the rest otherwise. A
        // failed parse leaves a half-filled entry, but the whole read is given up then.
        if (kind == "v" && !ParseVector<3>(words, data.positions.emplace_back())) {
            return fail("a vertex needs three numbers");
        }
        if (kind == "vt" && !ParseVector<2>(words, data.uvs.emplace_back())) {
            return fail("a texture coordinate needs two numbers");
        }
        if (kind == "vn" && !ParseVector<3>(words, data.normals.emplace_back())) {
            return fail("a normal needs three numbers");
        }
        if (kind == "f") {
            std::vector<Corner>& face = faces.emplace_back();
            for (std::size_t i = 1; i < words.size(); ++i) {
                if (!ParseCorner(words[i], data, face.emplace_back())) {
                    return fail("a face refers to a missing vertex, coordinate or normal");
                }
            }
            if (face.size() < 3) {
                return fail("a face needs at least three corners");
            }
        }
    }
    if (faces.empty()) {
        return Error{name + ": no faces"};
    }
    MeshAssembler assembler(data);
    for (const std::vector<Corner>& face : faces) {
        assembler.AddFace(face);
    }
    return assembler.Finish(std::move(name));
}

// The mesh is named after the file without folder or extension: "props/crate.obj" gives "crate".
Result<std::shared_ptr<Mesh>> LoadObjFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Error{"cannot open mesh " + path.string()};
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseObj(text.str(), path.stem().string());
}

}  // namespace engine
