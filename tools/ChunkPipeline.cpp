#include "tools/ChunkPipeline.h"

#include <algorithm>

namespace vepack {

namespace {

constexpr std::size_t kSlotsPerJob = 8;
constexpr std::size_t kMinSlots = 8;
constexpr std::size_t kMaxSlots = 256;  // about 16 MiB of buffers at most

}  // namespace

ChunkPipeline::ChunkPipeline(unsigned jobs, int level, std::size_t maxPayload, ChunkConsumer consumer)
    : m_consumer(std::move(consumer)) {
    jobs = std::max(1u, jobs);
    for (unsigned i = 0; i < jobs; ++i) m_compressors.push_back(std::make_unique<ChunkCompressor>(level, maxPayload));
    const std::size_t slotCount = std::clamp(std::size_t(jobs) * kSlotsPerJob, kMinSlots, kMaxSlots);
    m_slots.resize(slotCount);
    for (Slot& slot : m_slots) {
        slot.source.resize(kChunkSourceSize);
        slot.payload.resize(m_compressors[0]->PayloadCapacity());
    }
    if (jobs > 1) {
        for (unsigned i = 0; i < jobs; ++i) m_threads.emplace_back(&ChunkPipeline::WorkerLoop, this, i);
    }
}

ChunkPipeline::~ChunkPipeline() { Stop(); }

void ChunkPipeline::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStopping = true;
    }
    m_workReady.notify_all();
    for (std::thread& thread : m_threads) thread.join();
    m_threads.clear();
}

unsigned char* ChunkPipeline::NextSource() {
    if (m_ullSubmitted - m_ullDelivered == m_slots.size()) DeliverOldest();
    return m_slots[m_ullSubmitted % m_slots.size()].source.data();
}

void ChunkPipeline::Submit(const ChunkTag& tag, std::size_t sourceLength) {
    if (m_ullSubmitted - m_ullDelivered == m_slots.size()) DeliverOldest();
    Slot& slot = m_slots[m_ullSubmitted % m_slots.size()];
    slot.tag = tag;
    slot.marker = false;
    slot.sourceLength = sourceLength;
    if (m_threads.empty()) {
        slot.payloadLength = m_compressors[0]->Compress(slot.source.data(), sourceLength, slot.payload.data());
        slot.done = true;
        ++m_ullSubmitted;
        ++m_ullTaken;
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        slot.done = false;
        ++m_ullSubmitted;
    }
    m_workReady.notify_one();
}

void ChunkPipeline::SubmitMarker(const ChunkTag& tag) {
    if (m_ullSubmitted - m_ullDelivered == m_slots.size()) DeliverOldest();
    std::lock_guard<std::mutex> lock(m_mutex);
    // Workers skip markers: they take chunks in submission order and a
    // marker is already done when they reach it.
    Slot& slot = m_slots[m_ullSubmitted % m_slots.size()];
    slot.tag = tag;
    slot.marker = true;
    slot.sourceLength = 0;
    slot.payloadLength = 0;
    slot.done = true;
    ++m_ullSubmitted;
}

void ChunkPipeline::Finish() {
    while (m_ullDelivered < m_ullSubmitted) DeliverOldest();
}

void ChunkPipeline::DeliverOldest() {
    Slot& slot = m_slots[m_ullDelivered % m_slots.size()];
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_chunkDone.wait(lock, [&] { return slot.done; });
    }
    CompressedChunk chunk;
    chunk.tag = slot.tag;
    chunk.marker = slot.marker;
    chunk.sourceLength = slot.sourceLength;
    chunk.payload = slot.payload.data();
    chunk.payloadLength = slot.payloadLength;
    // The slot is reused only after the consumer returns.
    m_consumer(chunk);
    ++m_ullDelivered;
}

void ChunkPipeline::WorkerLoop(std::size_t worker) {
    ChunkCompressor& compressor = *m_compressors[worker];
    std::unique_lock<std::mutex> lock(m_mutex);
    while (true) {
        m_workReady.wait(lock, [&] {
            while (m_ullTaken < m_ullSubmitted && m_slots[m_ullTaken % m_slots.size()].marker) ++m_ullTaken;
            return m_bStopping || m_ullTaken < m_ullSubmitted;
        });
        if (m_bStopping) return;
        Slot& slot = m_slots[m_ullTaken++ % m_slots.size()];
        lock.unlock();
        slot.payloadLength = compressor.Compress(slot.source.data(), slot.sourceLength, slot.payload.data());
        lock.lock();
        slot.done = true;
        m_chunkDone.notify_all();
    }
}

}  // namespace vepack
