#include "engine/math.h"

#include <numbers>

namespace dt {

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
}

float wrap_degrees(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  // Values a hair below 360 after rounding read as 0, as an angle read back would.
  if (r > 359.9999f) r = 0;
  return r;
}

Quat Quat::axis_angle(Vec3 axis, float degrees) {
  Vec3 a = normalized(axis);
  float h = degrees * kDeg * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 operator*(Quat q, Vec3 v) {
  Vec3 u{q.x, q.y, q.z};
  Vec3 t = cross(u, v) * 2.0f;
  return v + t * q.w + cross(u, t);
}

Quat Quat::euler(float x_deg, float y_deg, float z_deg) {
  // Applied about z first, then x, then y: q = qy * qx * qz.
  return axis_angle({0, 1, 0}, y_deg) * axis_angle({1, 0, 0}, x_deg) * axis_angle({0, 0, 1}, z_deg);
}

Vec3 Quat::to_euler() const {
  // Inverse of q = qy * qx * qz, from the rotation matrix in double precision.
  double X = x, Y = y, Z = z, W = w;
  double m12 = 2 * (Y * Z - W * X);  // row 1, column 2
  double sx = -m12;
  if (sx > 1) sx = 1;
  if (sx < -1) sx = -1;
  double ax = std::asin(sx);
  double ay, az;
  if (std::abs(sx) < 0.9999999) {
    double m02 = 2 * (X * Z + W * Y);
    double m22 = 1 - 2 * (X * X + Y * Y);
    double m10 = 2 * (X * Y + W * Z);
    double m11 = 1 - 2 * (X * X + Z * Z);
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else {
    // Gimbal lock (x at +-90): put the whole turn about y.
    ay = std::atan2(-2 * (X * Z - W * Y), 1 - 2 * (Y * Y + Z * Z));
    az = 0;
  }
  constexpr double r2d = 180.0 / std::numbers::pi;
  return {wrap_degrees(float(ax * r2d)), wrap_degrees(float(ay * r2d)), wrap_degrees(float(az * r2d))};
}

Quat Quat::look_rotation(Vec3 forward, Vec3 up) {
  Vec3 f = normalized(forward);
  if (length(f) == 0) return {};
  Vec3 r = normalized(cross(up, f));
  if (length(r) == 0) r = {1, 0, 0};
  Vec3 u = cross(f, r);
  // Rotation matrix with columns r, u, f -> quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quat q;
  if (tr > 0) {
    float s = std::sqrt(tr + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q;
}

}  // namespace dt
