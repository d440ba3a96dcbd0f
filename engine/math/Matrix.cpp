/*
 * Builds and inverts transform matrices and applies them to points and directions. Matrices are
 * column-major and multiply column vectors, so TRS scales first, then rotates, then translates,
 * and InverseTRS undoes those steps in reverse.
 */
#include "engine/math/Matrix.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

namespace {

// A zero scale has no inverse; 0 flattens that axis instead of spreading infinities through the
// matrix.
float InverseOrZero(float value) {
    return value != 0.0f ? 1.0f / value : 0.0f;
}

}  // namespace

Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // Normalised first, because a quaternion of another length would not give a pure rotation.
    Matrix4x4 m = glm::mat4_cast(glm::normalize(rotation));
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

Matrix4x4 InverseTRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const Vector3 inverseScale(InverseOrZero(scale.x), InverseOrZero(scale.y),
                               InverseOrZero(scale.z));
    // Scaling every column component-wise scales the rows: inverse scale after inverse rotation.
    glm::mat3 linear = glm::mat3_cast(glm::conjugate(glm::normalize(rotation)));
    linear[0] *= inverseScale;
    linear[1] *= inverseScale;
    linear[2] *= inverseScale;
    Matrix4x4 m(linear);
    // With scale 2 and position 5 along x and no rotation, this is -2.5, so 7 maps to 3.5 - 2.5 =
    // 1.
    m[3] = Vector4(-(linear * position), 1.0f);
    return m;
}

Matrix4x4 Inverse(const Matrix4x4& m) {
    // Only a determinant of exactly zero falls back to identity.
    if (glm::determinant(m) == 0.0f) {
        return Matrix4x4(1.0f);
    }
    return glm::inverse(m);
}

Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& point) {
    const Vector4 result = m * Vector4(point, 1.0f);
    // With w at 0 there is nothing to divide by, so xyz is returned as it is.
    if (result.w == 0.0f) {
        return Vector3(result);
    }
    return Vector3(result) / result.w;
}

Vector3 MultiplyPoint3x4(const Matrix4x4& m, const Vector3& point) {
    return Vector3(m * Vector4(point, 1.0f));
}

Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& direction) {
    return glm::mat3(m) * direction;
}

}  // namespace engine
