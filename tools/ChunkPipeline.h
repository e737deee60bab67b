#pragma once
// Compresses chunks on several threads and hands them back strictly in the
// order they were submitted. At most a fixed window of chunks is in flight,
// so memory stays bounded whatever the payload size. The bytes produced do
// not depend on the number of threads: every chunk is compressed on its own.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "tools/ChunkCompressor.h"

namespace vepack {

// Which chunk of which file a slot carries; opaque to the pipeline.
struct ChunkTag {
    std::size_t file = 0;
    std::uint32_t chunk = 0;
};

struct CompressedChunk {
    ChunkTag tag;
    bool marker = false;              // carries no data (a file without chunks)
    std::size_t sourceLength = 0;
    const unsigned char* payload = nullptr;
    std::size_t payloadLength = 0;    // 0: the payload would not fit the reader's buffer
};

using ChunkConsumer = std::function<void(const CompressedChunk&)>;

class ChunkPipeline {
public:
    // `jobs` compressing threads; 1 compresses on the caller's thread.
    ChunkPipeline(unsigned jobs, int level, std::size_t maxPayload, ChunkConsumer consumer);
    ~ChunkPipeline();
    ChunkPipeline(const ChunkPipeline&) = delete;
    ChunkPipeline& operator=(const ChunkPipeline&) = delete;

    // A buffer of kChunkSourceSize bytes for the next chunk's source. When
    // the window is full, the oldest chunk goes to the consumer first.
    unsigned char* NextSource();
    // Queues the chunk whose source was written into NextSource().
    void Submit(const ChunkTag& tag, std::size_t sourceLength);
    // Queues an in-order event without data.
    void SubmitMarker(const ChunkTag& tag);
    // Hands every outstanding chunk to the consumer.
    void Finish();

    std::size_t WindowSize() const { return m_slots.size(); }

private:
    struct Slot {
        std::vector<unsigned char> source;
        std::vector<unsigned char> payload;
        ChunkTag tag;
        bool marker = false;
        std::size_t sourceLength = 0;
        std::size_t payloadLength = 0;
        bool done = false;
    };

    void WorkerLoop(std::size_t worker);
    void DeliverOldest();
    void Stop();

    std::vector<std::unique_ptr<ChunkCompressor>> m_compressors;  // one per thread
    std::vector<Slot> m_slots;
    ChunkConsumer m_consumer;
    std::vector<std::thread> m_threads;

    std::mutex m_mutex;
    std::condition_variable m_workReady;   // a chunk waits for a thread
    std::condition_variable m_chunkDone;   // a thread finished a chunk
    std::uint64_t m_ullSubmitted = 0;      // chunks handed to Submit
    std::uint64_t m_ullTaken = 0;          // chunks a thread has started on
    std::uint64_t m_ullDelivered = 0;      // chunks given to the consumer
    bool m_bStopping = false;
};

}  // namespace vepack
