/*
 * Gives the rest of the program plain value types for positions, rotations, colours and
 * transforms, plus scalar helpers. Each type holds nothing but public floats, so copies are
 * independent and can be passed by value. Short arithmetic is inline, while the longer operations
 * are only declared here. A rotation is built from angles, an axis or directions as a Quaternion,
 * which then turns a Vector3 through operator* or joins a translation and a scale in
 * Matrix4x4::TRS. Most operations return a new value; compound assignment, Normalize and the
 * writable accessors change their object instead.
 */
#pragma once
// Vector, quaternion and colour math. Left-handed, +Y up, +Z forward, +X right, angles in degrees.
// Euler(x, y, z) applies z about Z first, then x about X, then y about Y.
#include <cmath>
#include <string>

namespace hh {

namespace math {
inline constexpr float kPi = 3.14159265358979323846f;
// Needed before degrees reach the standard trigonometric functions, which take radians: 90 *
// kDeg2Rad is about 1.5708.
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// The square of this is 1e-10, the value of kZeroSqr and of the literal in the vector operator==
// bodies, so a change to one tolerance has to be made in all of them.
inline constexpr float kEpsilon = 1e-5f;
// A vector counts as zero below this squared length.
inline constexpr float kZeroSqr = 1e-10f;

// Give all three arguments the same type. A mix such as Clamp(1.5f, 0, 1) is ambiguous between
// this overload and the int one and does not compile.
float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float LerpAngle(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
// Going from 350 to 10 gives 20 rather than -340, and a half turn comes out as +180 because -180
// is outside the range.
float DeltaAngle(float current, float target);  // shortest signed difference in (-180, 180]
float SmoothStep(float from, float to, float t);
// velocity is taken by reference so that it can carry over between steps; keep one variable per
// smoothed value and pass the same one each time.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);
bool Approximately(float a, float b);
// Zero counts as positive, so the result cannot be used to detect a zero input.
float Sign(float v);  // 1 for v >= 0, else -1
}  // namespace math

// Equality here is tolerant and therefore not transitive: (0, 0) equals (0.000008, 0), which
// equals (0.000016, 0), yet the first and last differ. Don't rely on it for hashing or for keys.
struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  float magnitude() const;
  // Saves the square root when only comparing lengths, but the limit must be squared too: (3, 4)
  // gives 25, to be held against 5 * 5.
  float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const;
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b);
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  // s must not be zero; it is used as given, and the quotients would be infinities or NaN.
  friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  // Equal when the difference is below 1e-5 in length.
  friend bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  float magnitude() const;
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const;  // zero vector when sqrMagnitude < 1e-10
  // A vector too short to have a direction becomes exactly zero, so don't assume unit length
  // afterwards.
  void Normalize() { *this = normalized(); }
  // Any index other than 0 or 1 yields z, so a wrong index goes unnoticed instead of failing.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  // The reference points into this vector and must not outlive it.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(Vector3 a, Vector3 b);
  static float Distance(Vector3 a, Vector3 b);
  // With +Y up, only x and z count: from (0, 0, 0) to (3, 10, 4) is 5.
  static float GroundDistance(Vector3 a, Vector3 b);   // heights left out
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);  // t clamped
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
  static Vector3 Slerp(Vector3 a, Vector3 b, float t);
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
  // Works per component, as operator* takes only a float factor: (1, 2, 3) with (2, 3, 4) gives
  // (2, 6, 12).
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 ClampMagnitude(Vector3 v, float maxLength);
  static float Angle(Vector3 from, Vector3 to);  // unsigned, degrees, 0 when either is zero
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  static Vector3 Project(Vector3 v, Vector3 onNormal);
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
  static Vector3 Reflect(Vector3 dir, Vector3 normal);
  static Vector3 Min(Vector3 a, Vector3 b);
  static Vector3 Max(Vector3 a, Vector3 b);
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float dt);

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  // Equal when the difference is below 1e-5 in length.
  friend bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }
};

struct Quaternion {
  // w starts at 1 so that a default quaternion is the identity; all zeros would not be a rotation.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  // Stores the four components unchanged. They are not angles, and nothing is normalised, so the
  // caller supplies unit length.
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  // z about Z, then x about X, then y about Y (degrees).
  static Quaternion Euler(float x, float y, float z);
  // Each component is the angle about its own axis; the vector's order does not alter the order in
  // which the turns are applied.
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Rotation whose +Z looks along forward with +Y as close to up as possible; identity for zero forward.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static Quaternion Inverse(Quaternion q);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);  // t clamped, result normalised
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);  // t clamped, result normalised
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  static float Angle(Quaternion a, Quaternion b);
  // For unit quaternions both 1 and -1 mean the same rotation, because q and -q turn alike;
  // compare the absolute value when the sign is irrelevant.
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  // The engine's own decomposition, each angle in [0, 360).
  Vector3 eulerAngles() const;
  Quaternion normalized() const;

  friend Quaternion operator*(Quaternion a, Quaternion b);
  friend Vector3 operator*(Quaternion q, Vector3 v);
  // Same rotation (q and -q included) within float tolerance.
  friend bool operator==(Quaternion a, Quaternion b);
};

struct Color {
  // The default is opaque black, unlike clear(), whose alpha is 0.
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static Color Lerp(Color x, Color y, float t);  // t clamped
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }
  // Alpha is included, so opaque black gives 1 and white gives 4.
  float sqrMagnitude() const { return r * r + g * g + b * b + a * a; }
  // Alpha is scaled as well: white times 0.5 is also half transparent. Restore a afterwards to dim
  // a colour only.
  friend constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
  friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  // Sums are not clamped; adding two opaque colours gives an alpha of 2.
  friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend bool operator==(Color x, Color y);  // within 1e-5 per channel
};

// Column-major 4x4 matrix, as GL expects it; m[col * 4 + row].
struct Matrix4x4 {
  // The ones sit at indices 0, 5, 10 and 15, the diagonal, so a default matrix is the identity.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // The empty braces run the member initialiser above, which is why this returns the identity and
  // not zeros.
  static Matrix4x4 Identity() { return {}; }
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  // Left-handed perspective looking down +Z; clip depth -1..1 (GL).
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
  // Row comes first in the call although columns are contiguous in memory: (1, 3) reads m[13].
  // Both must be 0 to 3, as nothing checks them.
  float operator()(int row, int col) const { return m[col * 4 + row]; }
  float& operator()(int row, int col) { return m[col * 4 + row]; }
  Matrix4x4 inverse() const;
  Vector3 MultiplyPoint(Vector3 p) const;  // with perspective divide
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
};

// Pass a typed value to these overloads. A braced list of three numbers fits both Vector3 and
// Color, and one of four fits both Quaternion and Color, so such a call is ambiguous.
std::string ToString(Vector2 v);
std::string ToString(Vector3 v);
std::string ToString(Quaternion q);
std::string ToString(Color c);

}  // namespace hh
