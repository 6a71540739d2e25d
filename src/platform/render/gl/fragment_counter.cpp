/*
 * Counts fragment shader invocations between BeginFrame and EndFrame in one of two modes. Normally
 * one query spans the frame and its slot in a ring is read in a later frame, once ready. Counting
 * by pass, Pass() splits the frame into consecutive queries that EndFrame reads at once. Without
 * driver support active_ stays false, which turns Pass and EndFrame into no-ops.
 */
#include "platform/render/gl/fragment_counter.h"

#include <cstring>

namespace hh::gl {

namespace {

#if defined(__ANDROID__)
// Zero makes Init report no support, so no query is ever begun on Android.
constexpr GLenum kFragmentQuery = 0;
#else
constexpr GLenum kFragmentQuery = GL_FRAGMENT_SHADER_INVOCATIONS_ARB;
#endif

bool HasExtension(const char* name) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
    if (ext && std::strcmp(ext, name) == 0) return true;
  }
  return false;
}

}  // namespace

bool FragmentCounter::Init() {
  supported_ = kFragmentQuery != 0 && HasExtension("GL_ARB_pipeline_statistics_query");
  if (supported_) glGenQueries(kRing, queries_.data());
  return supported_;
}

void FragmentCounter::Collect() {
  // Oldest first, so `last_` ends on the newest finished frame.
  for (int k = 0; k < kRing; ++k) {
    // next_ is the slot to be written next, hence the oldest: with next_ = 2 the order is 2, 3, 0,
    // 1.
    const int i = (next_ + k) % kRing;
    if (!pending_[size_t(i)]) continue;
    GLuint ready = 0;
    glGetQueryObjectuiv(queries_[size_t(i)], GL_QUERY_RESULT_AVAILABLE, &ready);
    if (!ready) break;
    GLuint64 value = 0;
#if !defined(__ANDROID__)
    glGetQueryObjectui64v(queries_[size_t(i)], GL_QUERY_RESULT, &value);
#endif
    last_ = (long long)value;
    pending_[size_t(i)] = false;
  }
}

void FragmentCounter::BeginFrame() {
  if (!supported_) return;
  if (wantByPass_ != byPass_) {
    // Frames still in the ring are dropped: their queries are not reused until read.
    Collect();
    byPass_ = wantByPass_;
    passes_ = {};
  }
  if (byPass_) {
    used_ = 0;
    // Count matches no real pass, so the Pass call below isn't skipped as a repeat. active_ must
    // be set before it too.
    current_ = FragmentPass::Count;
    active_ = true;
    Pass(FragmentPass::Other);
    return;
  }
  Collect();
  // A ring still full of unfinished frames skips counting this one rather than wait.
  if (pending_[size_t(next_)]) return;
  glBeginQuery(kFragmentQuery, queries_[size_t(next_)]);
  pending_[size_t(next_)] = true;
  active_ = true;
}

void FragmentCounter::Pass(FragmentPass pass) {
  if (!byPass_ || !active_ || pass == current_) return;
  // GL allows one active query per target, so the running one ends before the next begins.
  if (used_ > 0) glEndQuery(kFragmentQuery);
  if (used_ == int(passQueries_.size())) {
    passQueries_.push_back(0);
    glGenQueries(1, &passQueries_.back());
    passOf_.push_back(pass);
  }
  passOf_[size_t(used_)] = pass;
  glBeginQuery(kFragmentQuery, passQueries_[size_t(used_)]);
  ++used_;
  current_ = pass;
}

void FragmentCounter::CollectPasses() {
  passes_ = {};
  long long total = 0;
  for (int i = 0; i < used_; ++i) {
    GLuint64 value = 0;
#if !defined(__ANDROID__)
    glGetQueryObjectui64v(passQueries_[size_t(i)], GL_QUERY_RESULT, &value);
#endif
    // A pass entered more than once adds up: terrain 100, props 50, terrain 30 gives terrain 130,
    // total 180.
    passes_[size_t(passOf_[size_t(i)])] += (long long)value;
    total += (long long)value;
  }
  last_ = total;
}

void FragmentCounter::EndFrame() {
  if (!active_) return;
  active_ = false;
  glEndQuery(kFragmentQuery);
  if (byPass_) {
    CollectPasses();
    return;
  }
  next_ = (next_ + 1) % kRing;
}

// wantByPass_ is kept, so the requested mode applies again after another Init.
void FragmentCounter::Release() {
  if (supported_) glDeleteQueries(kRing, queries_.data());
  if (!passQueries_.empty()) glDeleteQueries(GLsizei(passQueries_.size()), passQueries_.data());
  passQueries_.clear();
  passOf_.clear();
  used_ = 0;
  byPass_ = false;
  passes_ = {};
  queries_ = {};
  pending_ = {};
  supported_ = false;
  active_ = false;
  next_ = 0;
  last_ = -1;
}

}  // namespace hh::gl
