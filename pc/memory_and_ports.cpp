// SPDX-License-Identifier: GPL-3.0-or-later
// Memory routed to conventional memory or the display adapter, the port map
// (and the adapter's ports in it), interrupt vectors, and pc.h's calls on them.
#include "pc/machine_impl.h"

namespace pc {

namespace {

// A headless status-port read inside the retrace moves the clock on by this.
constexpr uint64_t retrace_poll_step_us = 100;
// A headless read of a port nothing answers takes about one turn of a polling
// loop on the PC of the time.
constexpr uint64_t unanswered_read_us = 5;

}  // namespace

// ---- memory and ports ----------------------------------------------------------

uint8_t machine_impl::read_byte(uint32_t address) {
    address &= 0xFFFFF;
    if (address - bios_clock_address < 4) clock_read = true;
    if (address < ram.size()) return ram[address];
    uint8_t value = 0xFF;
    if (address < 0xC0000 && video->mem_read(address, value)) return value;
    return 0xFF;
}

void machine_impl::write_byte(uint32_t address, uint8_t value) {
    address &= 0xFFFFF;
    if (address < ram.size()) {
        ram[address] = value;
        return;
    }
    if (address < 0xC0000) video->mem_write(address, value);
}

uint16_t machine_impl::status_port() const {
    return config.adapter == adapter_kind::hgc ? hgc_status_port : colour_status_port;
}

namespace {

// The adapter's ports. Reading the status is how programs wait for the
// retrace: a read outside it straight after another one, with no other port
// touched between (in_port and out_port see to that), is a polling loop and
// waits for the next one; a read inside it moves on a small step so the
// retrace ends. A read among other port work (the flip-flop reset of a
// palette load) costs nothing, as on the card.
// A host that sleeps past the short retrace has still seen it begin: the read
// that waited answers as of the retrace's start, so a polling loop never
// misses a frame.
uint8_t video_port_read(machine_impl& m, uint16_t port) {
    uint64_t seen_us = m.now_us;
    if (port == m.status_port() && m.config.adapter != adapter_kind::none) {
        m.update_clock();  // the retrace is a matter of the moment
        seen_us = m.now_us;
        if (!m.video->in_vertical_retrace(m.now_us)) {
            if (m.status_outside) {
                const uint64_t retrace_us = m.video->next_retrace_start(m.now_us);
                m.host_wait(wait_kind::retrace);
                m.polls_since_retrace = 0;
                if (m.config.clock == clock_kind::headless &&
                    !m.video->in_vertical_retrace(m.now_us))
                    m.pass_time(m.video->next_retrace_start(m.now_us) - m.now_us);
                seen_us = m.now_us;
                if (!m.video->in_vertical_retrace(m.now_us) && m.now_us >= retrace_us)
                    seen_us = retrace_us;
            }
        } else if (m.config.clock == clock_kind::headless) {
            m.pass_time(retrace_poll_step_us);
            seen_us = m.now_us;
        } else if (m.status_inside) {
            // Real time: a second read in a row inside the retrace waits for
            // its end. The end is at most a retrace away, so the clock goes on
            // to it at once, a little ahead of the host's, instead of the
            // program spinning or the host waking twice a frame: the wait for
            // the next retrace's start sleeps the difference off.
            m.pass_time(m.video->retrace_end(m.now_us) - m.now_us);
            m.safe_point();
            seen_us = m.now_us;
        }
        m.status_outside = !m.video->in_vertical_retrace(seen_us);
        m.status_inside = !m.status_outside;
    }
    uint8_t value = 0xFF;
    if (m.video->port_read(port, value, seen_us)) return value;
    return m.unanswered_read();
}

void video_port_write(machine_impl& m, uint16_t port, uint8_t value) {
    m.video->port_write(port, value);
}

}  // namespace

void map_video_ports(machine_impl& m) {
    m.map_ports({0x3B0, 0x3DF, video_port_read, video_port_write});
}

uint8_t machine_impl::in_port(uint16_t port) {
    if (port != status_port()) status_outside = status_inside = false;
    for (const port_device& d : port_map)
        if (port >= d.first && port <= d.last)
            return d.read ? d.read(*this, port) : unanswered_read();
    return unanswered_read();
}

uint8_t machine_impl::unanswered_read() {
    // The bus floats high. A program polling such a port (a retrace wait on a
    // machine without that adapter) would otherwise spin with the clock
    // stopped and no wait for the host to end: headless, the read takes
    // machine time and is a wait. With the real clock time passes anyway, and
    // the host's wait might sleep a frame on every read.
    if (config.clock == clock_kind::headless) {
        host_wait(wait_kind::status_poll);
        pass_time(unanswered_read_us);
    }
    return 0xFF;
}

void machine_impl::out_port(uint16_t port, uint8_t value) {
    status_outside = status_inside = false;
    for (const port_device& d : port_map) {
        if (port >= d.first && port <= d.last) {
            if (d.write) d.write(*this, port, value);
            return;
        }
    }
}

// ---- pc.h: vectors, ports, memory ------------------------------------------------

interrupt_handler get_vector(int number) { return at_safe_point().vectors[number & 0xFF]; }

void set_vector(int number, interrupt_handler handler) {
    at_safe_point().vectors[number & 0xFF] = handler;
}

void int86(int number, regs& r) {
    if (interrupt_handler handler = at_safe_point().vectors[number & 0xFF]) handler(r);
}

void disable_interrupts() { at_safe_point().interrupts_on = false; }

void enable_interrupts() {
    machine_impl& m = cur();
    m.interrupts_on = true;
    m.safe_point();
}

uint8_t port_in(uint16_t port) { return at_safe_point().in_port(port); }

void port_out(uint16_t port, uint8_t value) { at_safe_point().out_port(port, value); }

void port_out16(uint16_t port, uint16_t value) {
    machine_impl& m = at_safe_point();
    m.out_port(port, static_cast<uint8_t>(value));
    m.out_port(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

uint16_t port_in16(uint16_t port) {
    machine_impl& m = at_safe_point();
    uint8_t lo = m.in_port(port);
    uint8_t hi = m.in_port(static_cast<uint16_t>(port + 1));
    return static_cast<uint16_t>(lo | (hi << 8));
}

uint8_t peek(uint32_t address) { return at_safe_point().read_byte(address); }

void poke(uint32_t address, uint8_t value) { at_safe_point().write_byte(address, value); }

uint16_t peek16(uint32_t address) {
    machine_impl& m = at_safe_point();
    return static_cast<uint16_t>(m.read_byte(address) | (m.read_byte(address + 1) << 8));
}

void poke16(uint32_t address, uint16_t value) {
    machine_impl& m = at_safe_point();
    m.write_byte(address, static_cast<uint8_t>(value));
    m.write_byte(address + 1, static_cast<uint8_t>(value >> 8));
}
}  // namespace pc
