/*
 * A GInputStream subclass over a string it owns, also implementing GPollableInputStream. Reads
 * copy from a moving offset; the first read is capped at first_read bytes, so a reader asking for
 * a large block first gets a short piece, and later reads take as much as the count asks. Blocking
 * and nonblocking reads share one path, and the pollable side reports itself readable at all
 * times.
 */
#include "answer_stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

struct BulutkusAnswerStream {
  GInputStream parent;
  // Owned by the stream and deleted in Finalize; null only between init and NewAnswerStream.
  std::string* bytes;
  std::size_t offset;
  std::size_t first_read;
  bool read_before;
};

struct BulutkusAnswerStreamClass {
  GInputStreamClass parent_class;
};

void bulutkus_answer_stream_pollable_init(GPollableInputStreamInterface* iface);

G_DEFINE_TYPE_WITH_CODE(BulutkusAnswerStream, bulutkus_answer_stream, G_TYPE_INPUT_STREAM,
                        G_IMPLEMENT_INTERFACE(G_TYPE_POLLABLE_INPUT_STREAM, bulutkus_answer_stream_pollable_init))

BulutkusAnswerStream* Self(gpointer stream) { return reinterpret_cast<BulutkusAnswerStream*>(stream); }

gssize Read(GInputStream* stream, void* buffer, gsize count, GCancellable* cancellable, GError** error) {
  if (g_cancellable_set_error_if_cancelled(cancellable, error)) return -1;
  BulutkusAnswerStream* self = Self(stream);
  std::size_t wanted = count;
  // E.g. 10000 bytes, first_read 100, count 8192 each time: the reads give 100, then 8192, then
  // 1708, then 0, which marks the end of the stream.
  if (!self->read_before) wanted = std::min(wanted, self->first_read);
  const std::size_t given = std::min(wanted, self->bytes->size() - self->offset);
  std::memcpy(buffer, self->bytes->data() + self->offset, given);
  self->offset += given;
  self->read_before = true;
  return static_cast<gssize>(given);
}

gssize ReadNonblocking(GPollableInputStream* stream, void* buffer, gsize count, GError** error) {
  return Read(G_INPUT_STREAM(stream), buffer, count, nullptr, error);
}

gboolean AlwaysTrue(GPollableInputStream*) { return TRUE; }

// Ready at once, every time: the bytes are all in memory.
GSource* CreateSource(GPollableInputStream* stream, GCancellable* cancellable) {
  // A zero-delay timeout as the child source makes the pollable source dispatch on the next turn
  // of the loop.
  GSource* ready = g_timeout_source_new(0);
  GSource* source = g_pollable_source_new_full(stream, ready, cancellable);
  g_source_unref(ready);
  return source;
}

void Finalize(GObject* object) {
  delete Self(object)->bytes;
  G_OBJECT_CLASS(bulutkus_answer_stream_parent_class)->finalize(object);
}

void bulutkus_answer_stream_class_init(BulutkusAnswerStreamClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = Finalize;
  G_INPUT_STREAM_CLASS(klass)->read_fn = Read;
}

void bulutkus_answer_stream_init(BulutkusAnswerStream* self) {
  self->bytes = nullptr;
  self->offset = 0;
  self->first_read = 0;
  self->read_before = false;
}

void bulutkus_answer_stream_pollable_init(GPollableInputStreamInterface* iface) {
  iface->can_poll = AlwaysTrue;
  iface->is_readable = AlwaysTrue;
  iface->create_source = CreateSource;
  iface->read_nonblocking = ReadNonblocking;
}

}  // namespace

namespace bulutkus::gtk {

GInputStream* NewAnswerStream(std::string bytes, std::size_t first_read) {
  auto* stream = Self(g_object_new(bulutkus_answer_stream_get_type(), nullptr));
  stream->bytes = new std::string(std::move(bytes));
  // Raised to 1 so that, for a non-empty string, the first read never returns 0, which readers
  // take as the end of the stream.
  stream->first_read = std::max<std::size_t>(first_read, 1);
  return G_INPUT_STREAM(stream);
}

}  // namespace bulutkus::gtk
