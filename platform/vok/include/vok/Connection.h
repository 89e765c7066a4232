// The byte streams of a connection: Vok::Connection::Out (the bytes written and not yet
// carried to the peer, with the buffer's open flag, free space and message-size limit),
// Vok::Connection::In (a ring buffer of received bytes, read between a read position and a
// read limit), the byte writers and readers of Vok::ByteConnection::Out and In, the piece
// writer and reader of strings, and the scope guards that narrow a stream's limits.
//
// Choices of the stand-in, where the device's runtime is not known:
// - Numbers travel in network byte order: a bool and a u8 as one byte, a u16 in two bytes, a
//   u32 and an int in four. A whole string is its u32 length, then its bytes.
// - A piece of a string is the u32 length of the whole string, the u32 offset of the piece in
//   it and the piece's u32 length, then its bytes. A piece is as long as keeps the record that
//   holds it within the stream's message-size limit (at least one byte while the string has
//   bytes left): a record of one piece alone takes pieceOverhead bytes besides the piece. A
//   reader that has the last piece leaves its iterator at position 0: the string is complete.
// - An Out never refuses bytes: what is written past its capacity is kept, and its free space
//   is then 0. A closed Out (open flag 0) keeps what is written too, and has no free space.
// - Only sealed bytes (those of finished records) leave an Out; a peer's In takes them whole
//   or not at all, so a ring buffer never holds a part of a record.
// - A read past the read limit raises Vok::RangeException "read past the end of the input"
//   and moves nothing.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include <vok/Exception.h>
#include <vok/String.h>

namespace Vok {

namespace Connection {

// The bytes an Out holds, as a read-only view: valid until the Out is next written or trimmed.
// It compares with, and converts to, a byte vector.
class Bytes {
 public:
  using value_type = std::uint8_t;
  using iterator = std::uint8_t const*;
  using const_iterator = std::uint8_t const*;
  using size_type = std::size_t;

  Bytes(std::uint8_t const* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t const* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  iterator begin() const { return data_; }
  iterator end() const { return data_ + size_; }
  std::uint8_t operator[](std::size_t i) const { return data_[i]; }
  operator std::vector<std::uint8_t>() const { return {begin(), end()}; }
  friend bool operator==(Bytes const& a, std::vector<std::uint8_t> const& b) {
    return a.size_ == b.size() && (a.size_ == 0 || std::memcmp(a.data_, b.data(), a.size_) == 0);
  }

 private:
  std::uint8_t const* data_;
  std::size_t size_;
};

class VOK_EXPORT Out : public PtrInterface {
 public:
  // A transaction token: 1 opens a record's payload, 3 ends the record.
  struct TransactToken {
    std::uint8_t value;
  };

  static constexpr std::uint32_t defaultCapacity = 0x20000;
  static constexpr std::uint32_t defaultMessageSizeLimit = 0x8000;
  // The bytes of a piece record that are not the piece's own: the record's length word,
  // header and tokens, and the piece's three words.
  static constexpr std::uint32_t pieceOverhead = 40;

  Out();
  ~Out() override;
  Out(Out const&) = delete;
  Out& operator=(Out const&) = delete;

  bool open() const { return open_; }
  void openIs(bool open) {
    open_ = open;
    enoughMark();
  }
  // 0 while closed.
  std::uint32_t freeBytes() const {
    if (!open_) return 0;
    auto const used = static_cast<std::uint32_t>(size());
    return used < capacity_ ? capacity_ - used : 0;
  }
  std::uint32_t capacity() const { return capacity_; }
  void capacityIs(std::uint32_t bytes) {
    capacity_ = bytes;
    enoughMark();
  }
  // The capacity that leaves exactly n bytes free.
  void freeBytesIs(std::uint32_t n) { capacityIs(static_cast<std::uint32_t>(size()) + n); }
  // Whether freeBytes() is at least the amount given to enoughIs: one compare, as writers ask
  // before every record.
  bool enoughFree() const {
    return std::uint64_t{reinterpret_cast<std::uintptr_t>(end_)} < enoughBelow_;
  }
  // enoughFree() while not held (enoughHeldIs), false while held: one compare for a question
  // that needs more than room only now and then, whose asker goes its longer way on false.
  bool enoughFreeUnheld() const {
    return std::uint64_t{reinterpret_cast<std::uintptr_t>(end_)} < unheldBelow_;
  }

  std::uint32_t messageSizeLimit() const { return messageSizeLimit_; }
  virtual void messageSizeLimitIs(std::uint32_t limit) {
    messageSizeLimit_ = limit;
    pieceAlone_ = pieceLimitIn(limit, pieceOverhead);
  }
  // The longest piece of a record of that piece alone, pieceLimit(pieceOverhead): kept with
  // the limit, as every string's piece records ask for it.
  std::uint32_t pieceAloneLimit() const { return pieceAlone_; }
  // The longest piece that the piece writer makes now, at least 1: one that keeps the record
  // begun on the stream, with the piece's words and token 3, within the limit; outside a
  // record, one that keeps a record of that piece alone within it.
  std::uint32_t maxPieceLength() const {
    if (recordStart_ < 0) return pieceAlone_;
    return pieceLimit(static_cast<std::uint32_t>(size() - recordStart_) + 13);
  }
  // The longest piece in a record that holds used bytes besides it, at least 1.
  std::uint32_t pieceLimit(std::uint32_t used) const {
    return pieceLimitIn(messageSizeLimit_, used);
  }
  // The same under a message-size limit given.
  static std::uint32_t pieceLimitIn(std::uint32_t limit, std::uint32_t used) {
    return limit > used ? limit - used : 1;
  }

  // A piece of a string: the string's data and length, and the piece's offset and length.
  struct Piece {
    StringN<unsigned char>::Data const* data;
    std::uint32_t total;
    std::uint32_t offset;
    std::uint32_t n;
    std::uint32_t bytes() const { return 12 + n; }
  };
  // The iterator's next piece, of at most most bytes.
  static Piece pieceOf(String8::IteratorConst const& it, std::uint32_t most) {
    StringN<unsigned char>::Data const* d = it.data().ptr();
    std::uint32_t const total = d ? d->length() : 0;
    std::int32_t const at = it.position();
    std::uint32_t const offset = at < 0 ? total : std::min(total, static_cast<std::uint32_t>(at));
    return Piece{d, total, offset, std::min(total - offset, most)};
  }
  // The piece's words and bytes at p, piece.bytes() of them.
  static void storePiece(std::uint8_t* p, Piece const& piece) {
    storeU32(p, piece.total);
    storeU32(p + 4, piece.offset);
    storeU32(p + 8, piece.n);
    if (piece.n) std::memcpy(p + 12, piece.data->bytes() + piece.offset, piece.n);
  }
  // Moves the iterator past a piece of its string.
  static void pieceWritten(String8::IteratorConst& it, Piece const& piece) {
    it.positionIs(static_cast<std::int32_t>(piece.offset + piece.n));
  }

  // Each writer reserves its room at the end and fills it: one copy for a span of bytes.
  void writeBytes(void const* bytes, std::size_t n) {
    if (n) std::memcpy(room(n), bytes, n);
  }
  void writeU8(std::uint8_t v) { *room(1) = v; }
  void writeU16(std::uint16_t v) { storeU16(room(2), v); }
  void writeU32(std::uint32_t v) { storeU32(room(4), v); }
  // The next piece of the iterator's string, as the piece writer below writes it: inline, as
  // the value writers are.
  void writePiece(String8::IteratorConst& it) {
    Piece const piece = pieceOf(it, maxPieceLength());
    storePiece(room(piece.bytes()), piece);
    pieceWritten(it, piece);
  }
  // Room for n more bytes at the end, to be filled by the caller; where it starts. The buffer
  // grows by doubling, and nothing fills the room before the caller does. One byte past the
  // room stays held, for lastByte.
  std::uint8_t* room(std::size_t n) {
    if (static_cast<std::size_t>(limit_ - end_) <= n) grow(n + 1);
    std::uint8_t* const at = end_;
    end_ += n;
    return at;
  }
  // A u16 and a u32 in network byte order at p: the writers' stores, for a room taken once.
  static void storeU16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 8);
    p[1] = static_cast<std::uint8_t>(v);
  }
  static void storeU32(std::uint8_t* p, std::uint32_t v) {
    // One swap and one store where the host is little-endian.
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap32(v);
    std::memcpy(p, &v, 4);
  }

  // Every byte written and still here, sealed or not.
  Bytes bytes() const { return Bytes(begin_, size()); }
  // The leading bytes that belong to finished records.
  std::uint32_t sealedLength() const { return sealed_; }
  // Removes n sealed bytes from the front (no more than are sealed). All of them at once, as
  // a link that carried them all asks, moves nothing.
  void sealedBytesDel(std::uint32_t n) {
    if (n == size() && n == sealed_) {
      end_ = begin_;
      sealed_ = 0;
      return;
    }
    sealedFrontDel(n);
  }

 protected:
  std::size_t size() const { return static_cast<std::size_t>(end_ - begin_); }
  // The first n bytes (all written so far) are finished and may leave.
  void sealedIs(std::uint32_t n) { sealed_ = n; }
  // Drops what follows the first n bytes (an unfinished record), never sealed bytes.
  void truncate(std::uint32_t n);
  // One byte at the end without a check: the spare byte that the last room left, so only
  // straight after a room (recordEnd's token 3).
  std::uint8_t* lastByte() { return end_++; }
  // Overwrites a u32 written earlier at position at.
  void patchU32(std::uint32_t at, std::uint32_t v) { storeU32(begin_ + at, v); }
  // The free bytes that enoughFree() asks for.
  void enoughIs(std::uint32_t n) {
    enough_ = n;
    enoughMark();
  }
  void enoughHeldIs(bool held) {
    enoughHeld_ = held;
    enoughMark();
  }
  std::uint8_t* begin() const { return begin_; }

  // Where the record begun on the stream starts, or -1.
  std::int64_t recordStart_ = -1;

 private:
  // Room for n more bytes than are held.
  void grow(std::size_t n);
  void sealedFrontDel(std::uint32_t n);
  // Where end_ must stay below for enoughFree(): size() + enough_ <= capacity_ while open.
  void enoughMark() {
    // Wide, so that a capacity far past the buffer does not wrap where addresses are 32 bits.
    std::uint64_t const b = reinterpret_cast<std::uintptr_t>(begin_);
    if (!open_ || capacity_ < enough_) {
      enoughBelow_ = 0;
    } else if (enough_ == 0) {
      enoughBelow_ = UINT64_MAX;
    } else {
      enoughBelow_ = b + (capacity_ - enough_) + 1;
    }
    unheldBelow_ = enoughHeld_ ? 0 : enoughBelow_;
  }

  std::uint8_t* begin_ = nullptr;
  std::uint8_t* end_ = nullptr;
  std::uint8_t* limit_ = nullptr;
  std::uint32_t sealed_ = 0;
  std::uint32_t capacity_ = defaultCapacity;
  std::uint32_t messageSizeLimit_ = defaultMessageSizeLimit;
  std::uint32_t pieceAlone_ = pieceLimitIn(defaultMessageSizeLimit, pieceOverhead);
  std::uint32_t enough_ = 0;
  std::uint64_t enoughBelow_ = 0;
  std::uint64_t unheldBelow_ = 0;
  bool open_ = false;
  bool enoughHeld_ = false;
};

class VOK_EXPORT In : public PtrInterface {
 public:
  static constexpr std::uint32_t defaultBufferSize = 0x40000;

  explicit In(std::uint32_t bufferSize = defaultBufferSize);
  ~In() override;

  // Positions in the ring buffer, 0 to bufferSize() - 1; the buffer starts at 0.
  std::uint32_t bufferSize() const { return size_; }
  std::uint32_t readPosition() const { return read_; }
  // Puts the read position back (or forward) to a position within the ring.
  void readPositionIs(std::uint32_t position) {
    read_ = position < size_ ? position : position % size_;
  }
  std::uint32_t readLimit() const { return limit_; }
  void readLimitIs(std::uint32_t limit) { limit_ = limit; }
  // Both at once, each already within the ring: a record's bounds, which its reader counts.
  void readBoundsIs(std::uint32_t position, std::uint32_t limit) {
    read_ = position;
    limit_ = limit;
  }
  // Where the next received byte goes.
  std::uint32_t writePosition() const { return write_; }
  // Bytes between the read position and the read limit.
  std::uint32_t readable() const { return distance(read_, limit_); }
  // Bytes received and not yet read.
  std::uint32_t unread() const { return distance(read_, write_); }
  // Whether the unread bytes lie in one span up to the write position, none past the ring's
  // end: then all of them are in place from unreadInPlace().
  bool unreadInOrder() const { return read_ <= write_; }
  std::uint8_t const* unreadInPlace() const { return ring_.data() + read_; }
  // One byte of the ring stays free, so that a full ring is no empty one.
  std::uint32_t room() const { return bufferSize() - 1 - unread(); }

  // Moves the read position n bytes forward, wrapping at the buffer's end; returns n.
  std::uint32_t nextBytes(std::uint32_t n) {
    std::uint32_t const p = read_ + n;
    read_ = p >= size_ ? p - size_ : p;
    return n;
  }
  // Takes n bytes after the unread ones, all of them or none (false). A read limit that stood
  // at the end of what was received moves with it.
  // Inline where the bytes go after the unread ones and before the ring's end, which leaves
  // them room: one compare of each, the copy and the positions.
  bool received(std::uint8_t const* bytes, std::uint32_t n) {
    std::uint32_t const at = write_;
    // n - 1 wraps for none, which goes the longer way; one byte of the ring stays free.
    if (read_ > at || n - 1 >= size_ - 1 - at) return receivedAround(bytes, n);
    std::memcpy(ring_.data() + at, bytes, n);
    if (limit_ == at) limit_ = at + n;
    write_ = at + n;
    return true;
  }
  // The byte at a position, the n bytes from a position, and a write over bytes already
  // received, wrapping at the end: a span is copied whole, in two parts where it wraps.
  std::uint8_t byteAt(std::uint32_t position) const { return ring_[position % bufferSize()]; }
  void bytesAt(std::uint32_t position, void* to, std::uint32_t n) const;
  void bytesAtIs(std::uint32_t position, void const* bytes, std::uint32_t n);

  void readBytes(void* to, std::uint32_t n);
  // The next n bytes as a string, read where the ring holds them. Inline where they come in
  // order, as most do: one string made and the position moved.
  [[gnu::always_inline]] String8 readString(std::uint32_t n) {
    if (!inOrder(n)) return readStringAround(n);
    String8 s(std::string_view(reinterpret_cast<char const*>(ring_.data()) + read_, n));
    read_ += n;
    return s;
  }
  // The next piece when it is a whole string (offset 0, every byte) within the next bound
  // bytes: read into s, true. Any other piece is left unread, false (operator>> reads it).
  // Inline where the bound's bytes come in order: its words are read in place.
  [[gnu::always_inline]] bool wholePieceRead(String8& s, std::uint32_t bound) {
    if (bound < pieceWords || !inOrder(bound)) return wholePieceReadAround(s, bound);
    std::uint8_t const* const w = ring_.data() + read_;
    std::uint32_t const n = loadU32(w + 8);
    if (loadU32(w + 4) != 0 || loadU32(w) != n || n > bound - pieceWords) return false;
    s.init(reinterpret_cast<char const*>(w + pieceWords), 0, n);
    read_ += pieceWords + n;
    return true;
  }
  // The next n bytes where the ring holds them in one span, the read position moved past
  // them; null, and nothing moved, where they wrap. A read past the limit raises.
  std::uint8_t const* nextSpan(std::uint32_t n) { return takeSpan(n); }
  // The n bytes from a position where the ring holds them in one span; null where they wrap.
  std::uint8_t const* spanAt(std::uint32_t position, std::uint32_t n) const {
    // Counted wide, as inOrder: a constant n leaves one compare.
    bool const fits = n ? std::uint64_t{position} + n <= size_ : position < size_;
    return fits ? ring_.data() + position : nullptr;
  }
  // A u32 in network byte order at p.
  static std::uint32_t loadU32(std::uint8_t const* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
  }

 protected:
  // Most reads find the position before the limit and before what was received, with no
  // wrap between: then n bytes that fit are readable in one span, and the position moves past
  // them without wrapping.
  // The end is counted wide, so that it passes neither bound by wrapping.
  bool inOrder(std::uint32_t n) const {
    std::uint64_t const end = std::uint64_t{read_} + n;
    return end <= limit_ && end <= write_;
  }
  // Raises the read past the end unless n bytes are readable and received.
  void checkReadable(std::uint32_t n) const {
    if (n > readable() || n > unread()) throwRangeException("read past the end of the input");
  }
  // The next n bytes where the ring holds them in one span, the read position moved past them;
  // null, and nothing moved, where they wrap. A read past the limit raises as take does.
  // Inline only the reads in order; the rest goes out of line, so that every reader takes
  // this inline.
  [[gnu::always_inline]] std::uint8_t const* takeSpan(std::uint32_t n) {
    if (!inOrder(n)) return takeSpanAround(n);
    std::uint8_t const* const p = ring_.data() + read_;
    read_ += n;
    return p;
  }
  // readBytes, inline for the readers of the stand-in itself.
  void take(void* to, std::uint32_t n) {
    if (!inOrder(n)) return takeAround(to, n);
    if (n) std::memcpy(to, ring_.data() + read_, n);
    read_ += n;
  }

 private:
  // A piece's total length, offset and length.
  static constexpr std::uint32_t pieceWords = 12;

  // takeSpan, take, readString and wholePieceRead where the bytes are out of order: past the
  // limit, or wrapping.
  std::uint8_t const* takeSpanAround(std::uint32_t n);
  void takeAround(void* to, std::uint32_t n);
  String8 readStringAround(std::uint32_t n);
  // received where the bytes wrap at the ring's end, or come before the read position.
  bool receivedAround(std::uint8_t const* bytes, std::uint32_t n);
  bool wholePieceReadAround(String8& s, std::uint32_t bound);
  std::uint32_t distance(std::uint32_t from, std::uint32_t to) const {
    return to >= from ? to - from : size_ - from + to;
  }
  // Copies n bytes in at a position within the ring; where they end.
  std::uint32_t put(std::uint32_t at, std::uint8_t const* bytes, std::uint32_t n) {
    if (n > size_ - at) {
      bytesAtIs(at, bytes, n);
      return at + n - size_;
    }
    if (n) std::memcpy(ring_.data() + at, bytes, n);
    at += n;
    return at == size_ ? 0 : at;
  }

  std::vector<std::uint8_t> ring_;
  std::uint32_t size_;
  std::uint32_t read_ = 0;
  std::uint32_t limit_ = 0;
  std::uint32_t write_ = 0;
};

}  // namespace Connection

namespace ByteConnection {

class VOK_EXPORT Out : public Connection::Out {
 public:
  ~Out() override;
  void writeBool(bool v) { storeBool(room(1), v); }
  void writeInt(int v) { storeInt(room(4), v); }
  static void storeBool(std::uint8_t* p, bool v) { *p = v ? 1 : 0; }
  static void storeInt(std::uint8_t* p, int v) { storeU32(p, static_cast<std::uint32_t>(v)); }
  // A whole string's u32 length and bytes at p, 4 + its length of them.
  static void storeString(std::uint8_t* p, String8 const& s) {
    StringN<unsigned char>::Data const* d = s.data().ptr();
    // A string without data is empty; one with data holds its bytes, even none, so that the
    // copy needs no test of its length.
    if (!d) return storeU32(p, 0);
    storeU32(p, d->length());
    std::memcpy(p + 4, d->bytes(), d->length());
  }
  static void storeText(std::uint8_t* p, void const* text, std::uint32_t n) {
    storeU32(p, n);
    if (n) std::memcpy(p + 4, text, n);
  }
  // Inline, as the value writers that call it: one room and one copy.
  void writeString(String8 const& s) { storeString(room(4 + std::size_t{s.length()}), s); }
  // The same form for text that is no string.
  void writeString(std::string_view text) {
    writeText(text.data(), static_cast<std::uint32_t>(text.size()));
  }

 private:
  void writeText(void const* text, std::uint32_t n) {
    storeText(room(4 + std::size_t{n}), text, n);
  }
};

class VOK_EXPORT In : public Connection::In {
 public:
  using Connection::In::In;
  ~In() override;
  // Inline, as the readers that call them, also where the compiler would not: each reads its
  // bytes in place, unless they wrap at the ring's end.
  bool nextbool() { return nextU8() != 0; }
  // One byte never wraps.
  [[gnu::always_inline]] std::uint8_t nextU8() { return *takeSpan(1); }
  [[gnu::always_inline]] std::uint16_t nextU16() {
    std::uint8_t b[2];
    std::uint8_t const* p = next(b);
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
  }
  [[gnu::always_inline]] std::uint32_t nextU32() {
    std::uint8_t b[4];
    return loadU32(next(b));
  }
  int nextint() { return static_cast<int>(nextU32()); }
  // Two u32 words, the first the high half, read together: a short input moves nothing.
  [[gnu::always_inline]] std::uint64_t nextTwoWords() {
    std::uint8_t b[8];
    std::uint8_t const* p = next(b);
    return std::uint64_t{loadU32(p)} << 32 | loadU32(p + 4);
  }
  String8 nextString() { return readString(nextU32()); }

 private:
  // The next N bytes in place, or copied to b where they wrap. Only the read in order is
  // inline, so that the readers above stay small enough to be inlined at every call.
  template <std::uint32_t N>
  [[gnu::always_inline]] std::uint8_t const* next(std::uint8_t (&b)[N]) {
    if (inOrder(N)) return takeSpan(N);
    return nextAround(b, N);
  }
  std::uint8_t const* nextAround(std::uint8_t* b, std::uint32_t n);
};

}  // namespace ByteConnection

// Writes the next piece of the iterator's string and moves the iterator past it; an iterator
// at its end writes an empty piece.
VOK_EXPORT Ptr<Connection::Out> const& operator<<(Ptr<Connection::Out> const& out,
                                                  String8::IteratorConst& it);
// Reads one piece and appends it to the iterator's string; the position is then the string's
// length so far, or 0 once it is complete. A piece at offset 0 starts the string anew; one that
// does not continue it, or runs past its length, raises Vok::RangeException "string piece out
// of order" and leaves the iterator as it was.
VOK_EXPORT Ptr<Connection::In> const& operator>>(Ptr<Connection::In> const& in,
                                                 String8::Iterator& it);

// Lowers (or raises) a stream's message-size limit for its own life. Given the stream by
// reference, it takes no count: the caller holds the stream for the anchor's life.
class VOK_EXPORT ConnectionOutSizeAnchor {
 public:
  ConnectionOutSizeAnchor(Ptr<Connection::Out> out, std::uint32_t limit)
      : held_(std::move(out)), out_(held_.ptr()), saved_(out_->messageSizeLimit()) {
    out_->messageSizeLimitIs(limit);
  }
  ConnectionOutSizeAnchor(Connection::Out& out, std::uint32_t limit)
      : out_(&out), saved_(out.messageSizeLimit()) {
    out_->messageSizeLimitIs(limit);
  }
  ~ConnectionOutSizeAnchor() { out_->messageSizeLimitIs(saved_); }
  ConnectionOutSizeAnchor(ConnectionOutSizeAnchor const&) = delete;
  ConnectionOutSizeAnchor& operator=(ConnectionOutSizeAnchor const&) = delete;

 private:
  Ptr<Connection::Out> held_;
  Connection::Out* out_;
  std::uint32_t saved_;
};

// Bounds the reading of an input stream to size bytes from its read position, for its own life.
// It takes no count: the caller holds the stream for the anchor's life.
class VOK_EXPORT ConnectionInSizeAnchor {
 public:
  ConnectionInSizeAnchor(Connection::In& in, unsigned size) : in_(in), saved_(in.readLimit()) {
    in_.readLimitIs((in_.readPosition() + size) % in_.bufferSize());
  }
  ConnectionInSizeAnchor(Ptr<Connection::In> const& in, unsigned size)
      : ConnectionInSizeAnchor(*in, size) {}
  ~ConnectionInSizeAnchor() { in_.readLimitIs(saved_); }
  ConnectionInSizeAnchor(ConnectionInSizeAnchor const&) = delete;
  ConnectionInSizeAnchor& operator=(ConnectionInSizeAnchor const&) = delete;

 private:
  Connection::In& in_;
  std::uint32_t saved_;
};

}  // namespace Vok
