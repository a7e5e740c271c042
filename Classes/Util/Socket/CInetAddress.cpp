/*
 * Converts between the text and host-order values callers use and the network-order fields of the
 * sockaddr_in that socket calls read.
 */
#include "Classes/Util/Socket/CInetAddress.h"

#include <arpa/inet.h>

#include <cstring>

CInetAddress::CInetAddress() {
    std::memset(&address_, 0, sizeof(address_));
    address_.sin_family = AF_INET;
}

void CInetAddress::setIp(const std::string& ip) { address_.sin_addr.s_addr = inet_addr(ip.c_str()); }

void CInetAddress::setPort(uint16_t port) { address_.sin_port = htons(port); }

std::string CInetAddress::getIp() const {
    char text[INET_ADDRSTRLEN] = {0};
    if (!inet_ntop(AF_INET, &address_.sin_addr, text, sizeof(text))) return std::string();
    return text;
}

uint16_t CInetAddress::getPort() const { return ntohs(address_.sin_port); }
